#include "app/Icons.h"

#include <QImage>
#include <gtest/gtest.h>

namespace lumivane {
namespace {

// The pictures are drawn at build time and compiled in; a size the desktop
// asks for between two drawn ones is scaled from the nearest larger one.
TEST(IconsTest, EveryPictureIsThereInEverySizeAskedFor) {
    const struct {
        const char* name;
        QIcon icon;
        int largest;
    } icons[] = {{"program", ProgramIcon(), 128},
                 {"options", OptionsIcon(), 48},
                 {"alarm", AlarmIcon(), 48},
                 {"about", AboutIcon(), 48},
                 {"close", CloseIcon(), 48}};
    for (const auto& [name, icon, largest] : icons) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(icon.availableSizes().isEmpty());
        EXPECT_EQ(icon.availableSizes().constFirst(), QSize(16, 16));
        EXPECT_EQ(icon.availableSizes().constLast(), QSize(largest, largest));
        for (const int side : {16, 20, largest}) {
            const QImage picture = icon.pixmap(side, side).toImage();
            EXPECT_EQ(picture.size(), QSize(side, side));
            // Something is drawn: not every pixel is transparent.
            bool drawn = false;
            for (int y = 0; y < picture.height() && !drawn; ++y)
                for (int x = 0; x < picture.width() && !drawn; ++x)
                    drawn = qAlpha(picture.pixel(x, y)) > 0;
            EXPECT_TRUE(drawn) << side;
        }
    }
}

} // namespace
} // namespace lumivane
