#pragma once

#include "Canvas/KeyedControl.h"
#include "Canvas/WidgetKeys.h"

#include <memory>
#include <vector>

// A plain table of rows stacked from the top. For now it keeps its settings
// and its rows and draws nothing.
class iOSTableView : public KeyedControl {
public:
    iOSTableView()
        : KeyedControl({QStringLiteral("ListPlain"), {QStringLiteral("CellRowHeight")}})
    {
    }

    void initWithDictionary(const QVariantMap& item) override
    {
        KeyedControl::initWithDictionary(item);
        m_cellRowHeight = WidgetKeys::intValue(item, QStringLiteral("CellRowHeight"), 44);
    }

    qint32 cellRowHeight() const { return m_cellRowHeight; }
    void addRow(std::unique_ptr<iOSView> cell)
    {
        if (cell)
            m_rows.push_back(std::move(cell));
    }
    const std::vector<std::unique_ptr<iOSView>>& rows() const { return m_rows; }

private:
    qint32 m_cellRowHeight = 44;
    std::vector<std::unique_ptr<iOSView>> m_rows;
};
