#pragma once

#include "app/uStart.h"
#include "platform/qt/PaintedSurface.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace lumivane {

// Clock windows that Qt paints, as on a display the program has no way of
// its own to.
inline DesktopSurfaceFactory PaintedSurfaces(bool translucent = false) {
    return [translucent](QWidget& window) {
        return std::make_unique<PaintedSurface>(window, translucent);
    };
}

// What a controller of the tests uses: windows Qt paints, no hot key.
inline ControllerServices TestServices() {
    ControllerServices services;
    services.ClockSurfaces = PaintedSurfaces();
    return services;
}

// A controller with its five clock windows over a settings file of the
// test's own, in a folder that is removed afterwards.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lumivane-window-XXXXXX";
        FFolder = mkdtemp(pattern);
        FConfig = FFolder + "/config.ini";
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    std::unique_ptr<TformStart> Start(const std::string& config,
                                      ControllerServices services = TestServices()) {
        std::ofstream(FConfig) << config;
        auto controller = std::make_unique<TformStart>(FConfig, std::move(services));
        controller->FormCreate();
        controller->CreateClockWindows();
        return controller;
    }

    // The settings file as it is now.
    std::string Written() const {
        std::ifstream in(FConfig);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string FFolder;
    std::string FConfig;
};

} // namespace lumivane
