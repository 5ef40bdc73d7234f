/*
 * Answers the window's boxes from two queues, one of file paths and one of texts, each served
 * first in, first out. A question, or a request that finds its queue empty, is noted and declined,
 * so the run goes on and the caller learns of it from Unexpected at the end.
 */
#include "picturedialogs.h"

void PictureDialogs::Inform(QWidget*, const QString& text)
{
    unexpected_.append("a box: " + text);
}

bool PictureDialogs::Ask(QWidget*, const QString& text, Preset, Escape)
{
    unexpected_.append("a question: " + text);
    return false;
}

void PictureDialogs::Error(QWidget*, const QString& text)
{
    unexpected_.append("an error: " + text);
}

std::optional<QString> PictureDialogs::AskText(QWidget*, const QString&, const QString& label, const QString&)
{
    if (texts_.empty()) {
        unexpected_.append("a text asked for: " + label);
        return std::nullopt;
    }
    QString text = texts_.front();
    texts_.pop_front();
    return text;
}

std::optional<QString> PictureDialogs::PickFile(QWidget*, const QString& title, const QString&, const QStringList&)
{
    if (files_.empty()) {
        unexpected_.append("a file asked for: " + title);
        return std::nullopt;
    }
    QString file = files_.front();
    files_.pop_front();
    return file;
}

Dialogs::Answer PictureDialogs::AskOrCancel(QWidget*, const QString& text)
{
    unexpected_.append("a question: " + text);
    return Answer::Cancel;
}

Dialogs::Answer PictureDialogs::AskWithThird(QWidget*, const QString& text, const QString&, Preset)
{
    unexpected_.append("a question: " + text);
    return Answer::No;
}

QStringList PictureDialogs::Unexpected() const
{
    // Works on a copy, so asking twice gives the same lines. Answers still queued are added after
    // the boxes noted along the way.
    QStringList all = unexpected_;
    for (const QString& file : files_)
        all.append("a file never asked for: " + file);
    for (const QString& text : texts_)
        all.append("a text never asked for: " + text);
    return all;
}
