#pragma once

#include "Canvas/KeyedControl.h"

// A standard row of a plain table, as wide as the table and as high as its
// rows. For now it keeps its settings and draws nothing.
class iOSTableCellStd : public KeyedControl {
public:
    iOSTableCellStd()
        : KeyedControl({QStringLiteral("ListCellStd"),
                        {QStringLiteral("style"), QStringLiteral("text"), QStringLiteral("detailedText"),
                         QStringLiteral("ImageViewImageName"), QStringLiteral("BGImageName"),
                         QStringLiteral("SelectedBGImageName"), QStringLiteral("AccessoryViewImageName"),
                         QStringLiteral("accessory")}})
    {
    }

    using KeyedControl::initWithDictionary;
    void initWithDictionary(const QVariantMap& item, qint32 cellWidth, qint32 rowHeight)
    {
        KeyedControl::initWithDictionary(item);
        m_cellWidth = cellWidth;
        m_rowHeight = rowHeight;
        setOriginalFrame(QRectF(0, 0, cellWidth, rowHeight));
    }

    qint32 cellWidth() const { return m_cellWidth; }
    qint32 rowHeight() const { return m_rowHeight; }

private:
    qint32 m_cellWidth = 0;
    qint32 m_rowHeight = 0;
};
