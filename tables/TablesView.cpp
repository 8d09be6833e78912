/*
 * Builds a model and a sheet for each game table, adds them as tabs in the order GameTables()
 * gives, and passes on a sheet's request to open an entry as its own signal.
 */
#include "tables/TablesView.h"

#include "changes/GameTable.h"
#include "tables/GameTableModel.h"
#include "tables/TableSheet.h"

TablesView::TablesView(RomDocument& document, QWidget* parent) : QTabWidget(parent) {
    for (const GameTable* table : GameTables()) {
        auto* model = new GameTableModel(*table, document, this);
        auto* sheet = new TableSheet(*model, this);
        // The name doubles as the key Sheet() looks for.
        sheet->setObjectName(table->Key());
        connect(sheet, &TableSheet::OpenEntry, this, &TablesView::OpenEntry);
        addTab(sheet, table->Title());
        sheets_.push_back(sheet);
    }
}

TableSheet* TablesView::Sheet(const QString& key) const {
    for (TableSheet* sheet : sheets_) {
        if (sheet->objectName() == key) {
            return sheet;
        }
    }
    return nullptr;
}
