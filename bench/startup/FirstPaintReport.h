#pragma once

#include <QGenericPlugin>

// Loaded into a program at its start (QT_QPA_GENERIC_PLUGINS=firstpaintreport): reports the
// first paint of its first window to the descriptor named by FIRST_PAINT_REPORT_FD and ends it.
class FirstPaintReportPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstPaintReport.json")

public:
    QObject* create(const QString& key, const QString& options) override;
};
