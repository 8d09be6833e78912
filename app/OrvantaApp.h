#pragma once

#include <QString>

#include <optional>
#include <utility>

// The application: starts the main window, runs it modally, and ends when it closes.
class COrvantaApp {
public:
    // Names the program and its version, also for --version before the QApplication exists.
    COrvantaApp();

    // The ROM file the main window opens as soon as it is shown, as File, Open ROM would.
    void OpenAtStart(std::optional<QString> romPath) { romToOpen_ = std::move(romPath); }

    // Runs the whole program; returns false, as there is no message loop after the main window.
    bool InitInstance();

private:
    std::optional<QString> romToOpen_;
};

// Application attributes that must be set before the application object exists.
void SetStartupAttributes();
