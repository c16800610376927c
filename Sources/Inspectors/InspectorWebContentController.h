#pragma once

#include "Inspectors/ControlPointer.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class ColorButton;
class View;
class iOSView;
class iOSWebContent;

// The four colours of an article page's web content: header title, header
// background, content text and content background. The wells only show what
// the control holds; a picked colour goes into the control, which renders
// the page again.
class InspectorWebContentController : public QObject {
public:
    enum Well { HeaderTitle, HeaderBackground, ContentText, ContentBackground };

    InspectorWebContentController();
    ~InspectorWebContentController() override;

    // The instance made last that is still alive.
    static InspectorWebContentController* sharedController();

    QWidget* view() const;
    ColorButton* well(Well well) const { return m_wells[well]; }
    // The colour the well shows (invalid: no swatch).
    QColor wellColor(Well well) const { return m_shown[well]; }

    // The page's "WebContent" control; anything else leaves every well blank.
    void setItem(iOSView* item);
    iOSWebContent* currentItem() const { return m_currentItem.get(); }

    // The wells' click actions: the shared colour popover opens under the
    // well with the control's colour, and its picks go to that well's colour.
    void clickHeaderTitleColorButton() { openPopover(HeaderTitle); }
    void clickHeaderBGColorButton() { openPopover(HeaderBackground); }
    void clickContentTextButton() { openPopover(ContentText); }
    void clickContentBGButton() { openPopover(ContentBackground); }

    // Paints the well, stores the colour in the control and renders the page.
    void changeColor(Well well, const QColor& color);

private:
    void openPopover(Well well);
    void paint(Well well, const QColor& color);

    QPointer<View> m_view;
    ColorButton* m_wells[4] = {};
    QColor m_shown[4];
    ControlPointer<iOSWebContent> m_currentItem;
};
