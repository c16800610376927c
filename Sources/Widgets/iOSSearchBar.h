#pragma once

#include "Canvas/iOSView.h"

class iOSSearchBarView;

// A search bar: the bar's ground, a pill-shaped field with a magnifier and a
// clear button, and the placeholder in grey. "style" is kept and written back
// but changes nothing; the item's own "style" is not read.
class iOSSearchBar : public iOSView {
public:
    // 320 x 44 at the origin, mask 9, no placeholder.
    void init() override;
    // No identifier, mask or hidden flag read; a zero size stays; mask 39.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // Pushes the style and placeholder and redraws.
    void refresh() override;

    iOSSearchBarView* searchBarView() const;

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder) { m_placeholder = placeholder; }
    qint32 style() const { return m_style; }
    void setStyle(qint32 style) { m_style = style; }

private:
    QString m_placeholder;
    qint32 m_style = 0;
};
