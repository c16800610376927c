#pragma once

#include "Canvas/iOSView.h"
#include "Lists/iOSListGenericDataSource.h"

#include <memory>

class iOSTableCell;
class iOSTableViewView;

// What the generic and the feed list share: a plain control that takes
// "Identifier", drawn by the stacking view with the fixed mask 55 (a zero
// width or height stays zero), whose rows are its items, rebuilt at every
// refresh from its cell style and its weakly held source.
class iOSListBase : public iOSView {
public:
    ~iOSListBase() override;

    iOSTableViewView* tableView() const;
    qint32 numberOfLines() const;
    // Rows are only made for a list that is drawn: at once when it is on
    // view, else when it is shown, drawn into a picture or its rows are asked
    // for. A page off view that refreshes many times builds its rows once.
    void refresh() override;
    // Null for an index that names no row.
    iOSTableCell* cellAtIndex(qint32 index) const;
    // "CellClass is <style>".
    QString description() const;

    QString cellStyleClass() const { return m_cellStyleClass; }
    void setCellStyleClass(const QString& style) { m_cellStyleClass = style; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }
    // Stored and written back only: none of them changes the rows.
    qint32 pullToRefresh() const { return m_pullToRefresh; }
    void setPullToRefresh(qint32 value) { m_pullToRefresh = value; }
    qint32 hideTabBar() const { return m_hideTabBar; }
    void setHideTabBar(qint32 value) { m_hideTabBar = value; }
    qint32 numberOfRows() const { return m_numberOfRows; }
    void setNumberOfRows(qint32 value) { m_numberOfRows = value; }
    std::shared_ptr<iOSListGenericDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(const std::shared_ptr<iOSListGenericDataSource>& source) { m_dataSource = source; }

    // A row of the style for the item: a template row made 320 wide, else the
    // registered row class made at the given width; null when neither exists.
    static std::unique_ptr<iOSTableCell> makeRow(const QString& cellStyle, const QVariantMap& item, qint32 classWidth);
    // The text of the placeholder rows.
    static QString placeholderText();

protected:
    // Plain init, "Identifier", the type, the stacking view.
    void initList(const QVariantMap& dictionary, const QString& type);
    // "Identifier" and "UUID" when set, "Type", the design frame.
    QVariantMap dictionaryHead() const;
    // The style in the dictionary, or the default when absent.
    static QString styleFrom(const QVariantMap& dictionary, const QString& defaultStyle);

    // The source's count (its low 32 bits as a signed number; 0 without a
    // source, or one that is gone) and the source itself.
    std::pair<qint32, std::shared_ptr<iOSListGenericDataSource>> sourceItems() const;
    // Hands no rows to the view and destroys the rows.
    void clearRows();
    // The list view's width cut to a whole number: the width of class rows.
    qint32 classRowWidth() const;
    // Hands the rows to the view, lays each out and redraws.
    void showRows(bool layoutTableAgain);
    // Does a refresh that waits for the list to be drawn.
    void buildWaitingRows() const;
    // Makes the rows anew from the source and shows them.
    virtual void buildRows() = 0;

    // "NumberOfRows" (10 when absent), "PullToRefresh", "HideTabBar".
    void readStoredKeys(const QVariantMap& dictionary);
    void writeStoredKeys(QVariantMap& dictionary) const;

private:
    qint32 m_pullToRefresh = 0;
    qint32 m_hideTabBar = 0;
    qint32 m_numberOfRows = 10;
    QString m_cellStyleClass;
    QString m_cachePath;
    std::weak_ptr<iOSListGenericDataSource> m_dataSource;
};
