#pragma once

#include "Canvas/iOSView.h"

#include <QVariant>

class iOSButtonStandardView;

// The blue standard button, on pages and in footers. "Action" and
// "ActionViewUUID" are kept and written back; nothing acts on them.
class iOSButtonStandard : public iOSView {
public:
    // A zero width or height becomes 90 x 30; the mask is always 33.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    void refresh() override;

    iOSButtonStandardView* buttonView() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint32 action() const { return m_action; }
    void setAction(qint32 action) { m_action = action; }
    QVariant actionViewUUID() const { return m_actionViewUUID; }
    void setActionViewUUID(const QVariant& uuid) { m_actionViewUUID = uuid; }

private:
    QString m_title;
    qint32 m_action = 0;
    QVariant m_actionViewUUID;
};
