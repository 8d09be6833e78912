#pragma once

#include <QGenericPlugin>

// A Qt plugin that the command-line tests load into the real program (QT_QPA_GENERIC_PLUGINS):
// once the main window is up, it prints the text of its log pane to standard output and closes
// the window as a user would.
class LogProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "LogProbe.json")

public:
    // Called while the application starts. What it returns the application keeps and deletes.
    QObject* create(const QString& name, const QString& parameters) override;
};
