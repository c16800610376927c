#pragma once

#include "Inspectors/ControlPointer.h"
#include "Inspectors/TextUtilitiesDelegate.h"

#include <QObject>
#include <QPointer>
#include <memory>

class TextUtilitiesController;
class View;
class iOSRichText;
class iOSView;

// The formatted text of a screen's rich-text control: a formatting bar whose
// attributes go to the control, which applies them to its selected text.
class InspectorRichController : public QObject, public TextUtilitiesDelegate {
public:
    InspectorRichController();
    ~InspectorRichController() override;

    // The instance made last that is still alive.
    static InspectorRichController* sharedController();

    QWidget* view() const;
    TextUtilitiesController* formattingBar() const { return m_bar.get(); }

    // Keeps the control; the bar follows its text's selection. Nothing else is filled.
    void setItem(iOSView* item);
    iOSRichText* currentItem() const { return m_currentItem.get(); }

    // Sends the attribute to the kept control.
    void setValue(const QVariant& value, const QString& attribute) override;

private:
    QPointer<View> m_view;
    std::unique_ptr<TextUtilitiesController> m_bar;
    ControlPointer<iOSRichText> m_currentItem;
};
