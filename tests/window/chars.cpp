// Bytes and characters: every byte shows as its character and comes back,
// and a character no byte stands for is never written.

#include "tests/support/windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

const QChar Euro(0x20AC);  // byte 0x80 in the tables' code page
const QChar Omega(0x03A9); // no byte stands for it

// "€" goes the whole way: typed in the view and in a field, shown, modified,
// copied, pasted and saved as its byte.
TEST(Chars, AEuroIsShownModifiedCopiedPastedAndSavedAsItsByte)
{
    Editor w;
    w.Open();
    w.TypeCharsInView(1, static_cast<int>(Record("ALPHA", 31, "a").size()), QString(Euro));
    w.Pick(0);
    EXPECT_EQ(w.Field("af")->text(), "a32" + QString(Euro));
    w.TypeChars(w.Field("b"), "1" + QString(Euro));
    w.Click(w.form->Button1);
    w.Click(w.form->Button5);
    w.Pick(1);
    w.Click(w.form->Button6);
    EXPECT_EQ(w.Field("b")->text(), "1" + QString(Euro));
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    const std::string line = "1\x80 " + Values("a", 3, 31) + "a32\x80 ";
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({"; cars", "ALPHA " + line, "BRAVO " + line, Record("SHORT", 18, "s")}));
}

TEST(Chars, TheBytesAboveTheAsciiOnesShowAsTheirCharacters)
{
    Editor w;
    w.dir.Write("handling.cfg", "; c\r\nA \x80 \x81 \x9F \xA0 \xE9\r\n");
    w.Open();
    w.Pick(0);
    EXPECT_EQ(w.Field("b")->text(), QString(Euro));
    EXPECT_EQ(w.Field("c")->text(), QString(QChar(0x81))); // unassigned: its control character
    EXPECT_EQ(w.Field("d")->text(), QString(QChar(0x178)));
    EXPECT_EQ(w.Field("e")->text(), QString(QChar(0xA0)));
    EXPECT_EQ(w.Field("f")->text(), QString(QChar(0xE9)));
}

// "Ω" is shown as it is, and every command that must write bytes refuses
// it, names where it is, and changes nothing.
TEST(Chars, ACharacterNoByteStandsForIsShownButNeverWritten)
{
    Editor w;
    w.Open();
    w.TypeCharsInView(1, static_cast<int>(Record("ALPHA", 31, "a").size()), QString(Omega));
    w.Pick(0);
    EXPECT_EQ(w.Field("af")->text(), "a32" + QString(Omega));

    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "\"RearLights\" holds a character that cannot be"
                                                               " written into the table, so nothing was changed."}}));
    w.Click(w.form->Button5);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Line 2 holds a character that cannot be written as"
                                                               " one byte (U+03A9), so nothing was copied."}}));
    EXPECT_FALSE(w.form->Button6->isEnabled());

    w.Click(w.form->Button2);
    const std::string error = w.dialogs.TakeError();
    EXPECT_NE(error.find(Native(w.dir.PathOf("handling.cfg"))), std::string::npos) << error;
    EXPECT_NE(error.find("Line 2 holds a character that cannot be written as one byte (U+03A9)"), std::string::npos)
        << error;
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_TRUE(w.form->Modified);
    EXPECT_EQ(w.Memo()->document()->findBlockByNumber(1).text(), QString::fromStdString(Record("ALPHA", 31, "a")) + Omega);
}

TEST(Chars, PasteOntoANameNoByteStandsForChangesNothing)
{
    Editor w;
    w.Open();
    w.Pick(0);
    w.Click(w.form->Button5);
    w.TypeCharsInView(2, 5, QString(Omega)); // BRAVOΩ
    w.Pick(1);
    EXPECT_EQ(w.form->cbCar->currentText(), "BRAVO" + QString(Omega));
    const QString before = w.Memo()->document()->findBlockByNumber(2).text();
    w.Click(w.form->Button6);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Line 3 holds a character that cannot be written as"
                                                               " one byte (U+03A9), so nothing was pasted."}}));
    EXPECT_EQ(w.Memo()->document()->findBlockByNumber(2).text(), before);
    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Line 3 holds a character that cannot be written as"
                                                               " one byte (U+03A9), so nothing was changed."}}));
    EXPECT_EQ(w.Memo()->document()->findBlockByNumber(2).text(), before);
}

// Past the last column it is kept by every edit of the line, so Modify
// and Paste refuse the line rather than lose it.
TEST(Chars, ACharacterNoByteStandsForPastTheLastColumnIsNeitherLostNorWritten)
{
    Editor w;
    w.Open();
    w.TypeCharsInView(1, static_cast<int>(Record("ALPHA", 31, "a").size()), " x" + QString(Omega));
    const QString before = w.Memo()->document()->findBlockByNumber(1).text();
    w.Pick(0);
    w.Click(w.form->Button1);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Line 2 holds a character that cannot be written as"
                                                               " one byte (U+03A9), so nothing was changed."}}));
    w.Pick(1);
    w.Click(w.form->Button5);
    w.Pick(0);
    w.Click(w.form->Button6);
    EXPECT_EQ(w.dialogs.Take(), (std::vector<Shown>{{"inform", "Line 2 holds a character that cannot be written as"
                                                               " one byte (U+03A9), so nothing was pasted."}}));
    EXPECT_EQ(w.Memo()->document()->findBlockByNumber(1).text(), before);
}

// A character beyond the 16-bit ones is named whole, not by its half.
TEST(Chars, ACharacterOfTwoHalvesIsNamedWhole)
{
    Editor w;
    w.Open();
    QGuiApplication::clipboard()->setText(QString::fromUcs4(U"\U0001F600"));
    w.TypeInView(1, 0, Paste);
    w.Click(w.form->Button2);
    const std::string error = w.dialogs.TakeError();
    EXPECT_NE(error.find("Line 2 holds a character that cannot be written as one byte (U+1F600)"), std::string::npos)
        << error;
}

TEST(Chars, ShiftReturnsLineSeparatorIsRefusedBySave)
{
    Editor w;
    w.Open();
    QTextCursor cursor(w.form->Memo1->document()->findBlockByNumber(2));
    w.form->Memo1->setTextCursor(cursor);
    w.form->Memo1->setFocus();
    QTest::keyClick(w.form->Memo1, Qt::Key_Return, Qt::ShiftModifier);
    w.Click(w.form->Button2);
    const std::string error = w.dialogs.TakeError();
    EXPECT_NE(error.find("Line 3 holds a character that cannot be written as one byte (U+2028)"), std::string::npos)
        << error;
    EXPECT_EQ(w.dir.Read("handling.cfg"), Cars);
    EXPECT_TRUE(w.form->Modified);
}

} // namespace

namespace {

// A table that starts with a UTF-8 byte order mark: its first line is still
// a comment, shown with the mark as its three characters, and the bytes go
// back as they came.
TEST(Chars, AByteOrderMarkLeavesTheFirstLineAComment)
{
    Editor w;
    const std::string marked = "\xEF\xBB\xBF; cars";
    w.dir.Write("handling.cfg", Crlf({marked, Record("ALPHA", 31, "a")}));
    w.Open();
    EXPECT_EQ(w.ListItems(), QStringList{"ALPHA"});
    EXPECT_EQ(w.Memo()->document()->firstBlock().text(), QString::fromLatin1("\xEF\xBB\xBF; cars"));
    w.Pick(0);
    w.Type(w.Field("b"), "5");
    w.Click(w.form->Button1);
    w.Click(w.form->Button2);
    EXPECT_TRUE(w.dialogs.Take().empty());
    EXPECT_EQ(w.dir.Read("handling.cfg"), Crlf({marked, ChangedAlpha}));
}

} // namespace
