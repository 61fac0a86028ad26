// "Eksportuj…" proposes the user's Documents folder on Windows, not the working folder
// (the install folder when the program starts from the Start menu).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "ui/u_wyniki.h"

namespace drobinek {
namespace {

TEST(ExportPlace, isTheUsersDocumentsFolder) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documents.isEmpty());
    const QString proposal = ExportProposal();
    EXPECT_EQ(QFileInfo(proposal).fileName().toStdString(), "wyniki-podsumowanie.csv");
    EXPECT_EQ(QDir::cleanPath(QFileInfo(proposal).absolutePath()).toStdString(), QDir::cleanPath(documents).toStdString());
    EXPECT_TRUE(QFileInfo(proposal).isAbsolute());
    EXPECT_NE(QDir::cleanPath(QFileInfo(proposal).absolutePath()), QDir::cleanPath(QDir::currentPath()));
    EXPECT_TRUE(documents.endsWith(QStringLiteral("/Documents"), Qt::CaseInsensitive)) << documents.toStdString();
}

}  // namespace
}  // namespace drobinek

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
