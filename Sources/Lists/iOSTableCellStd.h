#pragma once

#include "Lists/iOSTableCell.h"

class iOSTableCellStdView;

// The row of a plain table that a page describes item by item: a text and
// a detail text laid out by "style", and an "accessory" picture at the right
// end (1 disclosure, 2 detail button, 3 checkmark, 10 switch). Made only by
// the canvas, for a "ListCellStd" child of a "ListPlain".
//
// The four picture names are kept and written back; the row shows only its
// built-in accessory pictures.
class iOSTableCellStd : public iOSTableCell {
public:
    using iOSTableCell::initWithDictionary;
    // A row of the given size with its keys; ends with refresh().
    void initWithDictionary(const QVariantMap& item, qint32 cellWidth, qint32 rowHeight);
    QVariantMap dictionary() const override;
    // Style and accessory to the view, its layout, then the texts, which
    // take the look the layout gave the labels. The row's background
    // settings are not pushed: the standard row stays white.
    void refresh() override;

    iOSTableCellStdView* stdView() const;

    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    QString detailText() const { return m_detailText; }
    void setDetailText(const QString& text) { m_detailText = text; }
    const Image& bgImage() const { return m_bgImage; }
    void setBgImage(const Image& image) { m_bgImage = image; }
    QString bgImageName() const { return m_bgImageName; }
    void setBgImageName(const QString& name) { m_bgImageName = name; }
    const Image& selectedBgImage() const { return m_selectedBgImage; }
    void setSelectedBgImage(const Image& image) { m_selectedBgImage = image; }
    QString selectedBgImageName() const { return m_selectedBgImageName; }
    void setSelectedBgImageName(const QString& name) { m_selectedBgImageName = name; }
    const Image& imageViewImage() const { return m_imageViewImage; }
    void setImageViewImage(const Image& image) { m_imageViewImage = image; }
    QString imageViewImageName() const { return m_imageViewImageName; }
    void setImageViewImageName(const QString& name) { m_imageViewImageName = name; }
    const Image& accessoryViewImage() const { return m_accessoryViewImage; }
    void setAccessoryViewImage(const Image& image) { m_accessoryViewImage = image; }
    QString accessoryViewImageName() const { return m_accessoryViewImageName; }
    void setAccessoryViewImageName(const QString& name) { m_accessoryViewImageName = name; }

private:
    // The texts the row keeps, by key, in the order they are read.
    static const std::pair<const char*, QString iOSTableCellStd::*> textKeys[6];

    QString m_text;
    QString m_detailText;
    Image m_bgImage;
    QString m_bgImageName;
    Image m_selectedBgImage;
    QString m_selectedBgImageName;
    Image m_imageViewImage;
    QString m_imageViewImageName;
    Image m_accessoryViewImage;
    QString m_accessoryViewImageName;
};
