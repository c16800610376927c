#pragma once

#include "Platform/View.h"

// One row of the listing's languages: the language's name in bold, white on
// the selected row, grey on the others. It draws no background: the table's
// selection shows through.
class AppStoreLanguageCellView : public View {
    Q_OBJECT
public:
    explicit AppStoreLanguageCellView(const QRectF& frame = QRectF(0, 0, 400, 50), QWidget* parent = nullptr);

    QString language() const { return m_language; }
    void setLanguage(const QString& language);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    qint32 id_language() const { return m_idLanguage; }
    void setId_language(qint32 id) { m_idLanguage = id; }

    // The label as drawn: one line, cut with an ellipsis at the row's width.
    QString shownLanguage() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QFont labelFont() const;

    QString m_language;
    bool m_selected = false;
    qint32 m_idLanguage = 0;
};
