#pragma once

#include "Canvas/iOSView.h"

#include <QStringList>

class iOSScrollableSegmentView;

// The strip of playlist or album titles above a music page's list. The page
// item holds no titles: the page's screen sets them and sends refresh(), and
// they are never written back.
class iOSScrollableSegment : public iOSView {
public:
    // Frame as given (no default size); the mask only when "AutoresizingMask"
    // is present; the hidden flag stays in the model. Ends with refresh().
    void initWithDictionary(const QVariantMap& dictionary) override;
    // Hands the titles to the view and redraws; the hidden flag is not applied.
    void refresh() override;
    // Refreshes, then gives an empty dictionary.
    QVariantMap settings() const override;
    // Ignores its argument and refreshes.
    void setSettings(const QVariantMap& settings) override;

    // Plain: setting them neither hands them over nor redraws.
    QStringList segments() const { return m_segments; }
    void setSegments(const QStringList& segments) { m_segments = segments; }

    iOSScrollableSegmentView* segmentView() const;

private:
    QStringList m_segments;
};
