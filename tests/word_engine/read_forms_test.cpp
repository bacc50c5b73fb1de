// The forms a registration's application objects read: each read once while its file stays as
// it was, each document made from one a document of its own.
#include "document_error.h"
#include "form_story.h"
#include "read_forms.h"
#include "school_form.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velunor::word {
namespace {

class Forms : public ::testing::Test {
protected:
    // The form's main text holds one paragraph of text.
    void writeForm(const QByteArray& text)
    {
        ASSERT_TRUE(testing::writeSchoolForm(path, testing::formBody("<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>")));
    }

    void setModified(const QDateTime& time)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("форма.docx"));
    const QDateTime sameTime = QDateTime(QDate(2026, 8, 25), QTime(9, 0), Qt::UTC);
    ReadForms forms;
};

TEST_F(Forms, AFormIsReadAgainOnlyWhenItsFileChanged)
{
    writeForm("{{Тема}}");
    setModified(sameTime);
    EXPECT_EQ(forms.documentFrom(path)->stories().text(0), QStringLiteral("{{Тема}}\r"));
    // Bytes of the same size at the same time are taken for the form read before: they are not
    // read at all.
    const qint64 size = QFileInfo(path).size();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }
    setModified(sameTime);
    EXPECT_EQ(forms.documentFrom(path)->stories().text(0), QStringLiteral("{{Тема}}\r"));
    setModified(sameTime.addSecs(60));
    EXPECT_THROW(forms.documentFrom(path), DocumentError);
    writeForm("{{Домашнее задание}}");
    setModified(sameTime.addSecs(60));
    EXPECT_EQ(forms.documentFrom(path)->stories().text(0), QStringLiteral("{{Домашнее задание}}\r"));
}

TEST_F(Forms, EachDocumentOfAFormIsItsOwn)
{
    writeForm("{{Тема}}");
    const std::shared_ptr<FormDocument> first = forms.documentFrom(path);
    first->stories().replace(0, 0, 8, QStringLiteral("Дроби"));
    const std::shared_ptr<FormDocument> second = forms.documentFrom(path);
    EXPECT_EQ(second->stories().text(0), QStringLiteral("{{Тема}}\r"));
    second->stories().replace(0, 0, 8, QStringLiteral("Проценты"));
    EXPECT_EQ(first->stories().text(0), QStringLiteral("Дроби\r"));
    EXPECT_EQ(forms.documentFrom(path)->stories().text(0), QStringLiteral("{{Тема}}\r"));
}

}  // namespace
}  // namespace velunor::word
