#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class InspectorQuickLinksController;
class QCheckBox;
class QLineEdit;

// The two live controls of one quick-link row: a check box that switches the
// service on or off and a field for its link. The row's entry is kept here;
// each change is written into it and the delegate stores it in the module and
// reloads.
class QuickLinksCellManager : public QObject {
public:
    QuickLinksCellManager();
    ~QuickLinksCellManager() override;

    static QuickLinksCellManager* controller() { return new QuickLinksCellManager; }

    // The 16 by 16 check box and the 260 by 24 link field.
    QCheckBox* view() const { return m_checkBox; }
    QLineEdit* textFieldView() const { return m_textField; }

    // Shows the entry: the box is on when "Active" is set, the field shows
    // "Link". The field stays enabled whatever "Active"; only a click on the
    // box enables or disables it.
    void refresh();
    void setTag(qint32 tag);
    qint32 tag() const { return m_tag; }
    bool isActive() const { return m_isActive; }
    void setActive(bool active);

    // The check box's action: stores "Active" and enables the field to match.
    void click();
    // The field's action, when its editing ends: stores "Link" as typed.
    void clickTextView();

    QString description() const;

    InspectorQuickLinksController* delegate() const { return m_delegate; }
    void setDelegate(InspectorQuickLinksController* delegate) { m_delegate = delegate; }
    const QVariantMap& data() const { return m_data; }
    void setData(const QVariantMap& data) { m_data = data; }
    qint64 state() const { return m_state; }
    void setState(qint64 state) { m_state = state; }
    bool display() const { return m_display; }
    void setDisplay(bool display) { m_display = display; }

private:
    QPointer<QCheckBox> m_checkBox;
    QPointer<QLineEdit> m_textField;
    bool m_isActive = false;
    bool m_display = false;
    qint32 m_tag = 0;
    InspectorQuickLinksController* m_delegate = nullptr;
    QVariantMap m_data;
    qint64 m_state = 0;
};
