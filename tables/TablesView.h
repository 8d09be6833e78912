#pragma once

#include <QString>
#include <QTabWidget>

#include <cstdint>
#include <vector>

class RomDocument;
class TableSheet;

// Every game table of the open document, one sheet a tab, in the order of the editors' menu.
class TablesView : public QTabWidget {
    Q_OBJECT
public:
    explicit TablesView(RomDocument& document, QWidget* parent = nullptr);

    // The sheet of the table with `key` ("monsters"); none for another key.
    [[nodiscard]] TableSheet* Sheet(const QString& key) const;

signals:
    void OpenEntry(const QString& tableKey, std::uint32_t entry);

private:
    std::vector<TableSheet*> sheets_;
};
