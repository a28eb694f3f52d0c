#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The dialogs are tested as the program shows them: in German.
    QTranslator qtTranslator;
    if (!qtTranslator.load(QStringLiteral("qtbase_de"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return 2;
    QApplication::installTranslator(&qtTranslator);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
