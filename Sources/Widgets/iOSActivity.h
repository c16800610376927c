#pragma once

#include "Canvas/iOSView.h"

class iOSActivityView;

// An activity indicator: one still frame of a twelve-spoke spinner, large
// white (style 0), small white (1 and any other) or small grey (2).
class iOSActivity : public iOSView {
public:
    // No identifier, mask or hidden flag read; a zero width or height
    // becomes 37 x 37; the mask is always 33. Draws its "style" at once.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // Hands the style to the view and redraws.
    void refresh() override;

    iOSActivityView* activityView() const;

    qint32 style() const { return m_style; }
    // Stores only; refresh() shows it.
    void setStyle(qint32 style) { m_style = style; }

private:
    qint32 m_style = 0;
};
