#pragma once

// The application: starts the main window, runs it modally, and ends when it closes.
class COrvantaApp {
public:
    // Runs the whole program; returns false, as there is no message loop after the main window.
    bool InitInstance();
};

// Application attributes that must be set before the application object exists.
void SetStartupAttributes();
