#include "unapplied.h"

#include "editor/window/tints.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

namespace {

constexpr const char* FilledWith = "plovikFilledWith";
constexpr const char* UnlikeWhy = "plovikUnlike";

} // namespace

void Fill(QLineEdit* field, const QString& value)
{
    field->setProperty(FilledWith, value);
    field->setText(value);
    ShowMark(field);
}

void Applied(QLineEdit* field)
{
    field->setProperty(FilledWith, field->text());
    ShowMark(field);
}

bool Unapplied(const QLineEdit* field)
{
    return field->text() != field->property(FilledWith).toString();
}

void MarkUnlike(QLineEdit* field, const QString& why, const QString& tip)
{
    // Each value typed asks again: most leave the mark as it was.
    const QVariant was = field->property(UnlikeWhy);
    if (was.isValid() && was.toString() == why)
        return;
    field->setProperty(UnlikeWhy, why);
    field->setToolTip(why.isEmpty() ? tip : tip + '\n' + why);
    field->setAccessibleDescription(why);
    ShowMark(field);
}

void ShowMark(QLineEdit* field)
{
    // Bold on a warm tint: seen at a glance, and without colour too.
    const bool marked = Unapplied(field);
    const bool unlike = !field->property(UnlikeWhy).toString().isEmpty();
    QFont font = field->font();
    if (font.bold() != marked) {
        font.setBold(marked);
        field->setFont(font);
    }
    if (!marked && !unlike) {
        // Back to the window's own colours.
        if (field->testAttribute(Qt::WA_SetPalette))
            field->setPalette(QPalette());
        return;
    }
    // The window's palette's tint: readable under its text, light or dark,
    // and apart from its base and its highlight.
    const QWidget* around = field->parentWidget();
    const QPalette plain = around ? around->palette() : QApplication::palette(field);
    QPalette palette = field->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Base, Tint(plain, unlike ? Mark::Unlike : Mark::Unapplied, group));
    if (field->palette() != palette)
        field->setPalette(palette);
}
