#pragma once

#include "Lists/iOSListBase.h"
#include "Platform/Image.h"

#include <QColor>
#include <QList>
#include <optional>

// The list of a content page: one row per item of its data source, at most
// seven, in the page's cell style (its template, else the row class "iOS" +
// style), or seven placeholder rows when the source has nothing. Nothing
// shows until the first refresh.
class iOSListGeneric : public iOSListBase {
public:
    void initWithDictionary(const QVariantMap& dictionary) override;
    // Exactly the list's own keys: no "Hidden", "iOSMask" or "Items".
    QVariantMap dictionary() const override;
    QVariantMap settings() const override;
    // Style, mode, colour and picture, absent keys giving their defaults; refreshes.
    void setSettings(const QVariantMap& settings) override;

    bool translucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }
    // Written back only: the list draws no separators.
    qint32 cellSeparator() const { return m_cellSeparator; }
    void setCellSeparator(qint32 value) { m_cellSeparator = value; }
    qint32 autoRefresh() const { return m_autoRefresh; }
    void setAutoRefresh(qint32 value) { m_autoRefresh = value; }
    QColor cellTextColor() const { return m_cellTextColor; }
    void setCellTextColor(const QColor& color) { m_cellTextColor = color; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& path) { m_imagePath = path; }
    qint32 modeBackground() const { return m_modeBackground; }
    void setModeBackground(qint32 mode) { m_modeBackground = mode; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; m_unreadCellColor.clear(); }
    const Image& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const Image& image) { m_backgroundImage = image; }
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setBackgroundImageName(const QString& name) { m_backgroundImageName = name; }

private:
    // What a row was made from; a row whose recipe has not changed is kept.
    struct RowRecipe {
        const iOSView* row = nullptr;
        QString style;
        std::optional<QVariantMap> model;
        QVariantMap item;
        qint32 width = 0;
        bool placeholder = false;
        qint32 modeBackground = 0;
        QColor backgroundColor;
        qint64 backgroundImage = 0;
        QColor textColor;
        QString cachePath;
        QString imagePath;
        bool operator==(const RowRecipe& other) const;
    };

    void buildRows() override;
    // "CellStyleClass", "CellModeBackground", "CellColor", "CellBackgroundImage".
    void readAppearance(const QVariantMap& dictionary);
    void writeAppearance(QVariantMap& dictionary) const;

    bool m_translucent = false;
    qint32 m_cellSeparator = -1;
    qint32 m_autoRefresh = 0;
    QColor m_cellTextColor;
    QString m_imagePath;
    qint32 m_modeBackground = 0;
    QColor m_backgroundColor;
    // A "CellColor" that read as no colour, written back as it was read.
    QString m_unreadCellColor;
    Image m_backgroundImage;
    QString m_backgroundImageName;
    // One for each row on view, in order.
    QList<RowRecipe> m_rowRecipes;
};
