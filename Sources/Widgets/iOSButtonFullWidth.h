#pragma once

#include "Widgets/FlatButtonBase.h"

class iOSButtonFullWidthView;

// A button across the page: a filled rounded shape inset by margins, outlined
// when `border` is on, with a caption centred in the whole control. The store
// screens restyle the one named "ButtonOrder" through the setters and
// refresh(); margins, corner and border have no keys.
class iOSButtonFullWidth : public FlatButtonBase {
public:
    // A zero width or height becomes 320 x 45; the mask is always 8.
    void initWithDictionary(const QVariantMap& dictionary) override;
    void refresh() override;

    iOSButtonFullWidthView* buttonView() const;

    qint32 marginH() const { return m_marginH; }
    void setMarginH(qint32 margin) { m_marginH = margin; }
    qint32 marginV() const { return m_marginV; }
    void setMarginV(qint32 margin) { m_marginV = margin; }
    qint32 corner() const { return m_corner; }
    void setCorner(qint32 corner) { m_corner = corner; }
    bool border() const { return m_border; }
    void setBorder(bool border) { m_border = border; }

private:
    qint32 m_marginH = 0;
    qint32 m_marginV = 0;
    qint32 m_corner = 0;
    bool m_border = false;
};
