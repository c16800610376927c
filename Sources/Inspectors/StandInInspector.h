#pragma once

#include "Design/PageTemplateView.h"

#include <QPointer>
#include <QWidget>

class OneModule;
class QTextEdit;
class iOSView;

// An inspector whose controls come later. It takes every setter the module
// property panel sends and keeps nothing; it has no view, so a builder that
// needs the view adds no section and an unguarded one adds a section of its
// title alone. Each inspector class starts as one of these and is replaced in
// place by its real class, which keeps the name and the setter its builder
// sends.
class StandInInspector {
public:
    StandInInspector() = default;
    virtual ~StandInInspector() { delete m_view; }
    StandInInspector(const StandInInspector&) = delete;
    StandInInspector& operator=(const StandInInspector&) = delete;

    QWidget* view() const { return m_view; }
    // Gives the stand-in a body (owned), as its layout will; for tests of the panel.
    void setView(QWidget* view) { m_view = view; }

    void setItem() {}
    void setItem(OneModule*) {}
    void setItem(iOSView*) {}
    void setModule(OneModule*) {}
    void setModule(OneModule*, const PageTemplateList&) {}
    void setDelegate(OneModule*) {}
    void setFeatureView(iOSView*) {}
    void setTextView(QTextEdit*) {}
    void setPageTemplate(OneModule*) {}
    void setPageTemplate(OneModule*, const PageTemplateList&) {}
    void setPrestashop(OneModule*) {}
    void setStore(OneModule*) {}
    void setStore(OneModule*, const PageTemplateList&, const PageTemplateList&, qint32) {}
    void setCatalog(OneModule*) {}
    void setCatalog(OneModule*, const PageTemplateList&, const PageTemplateList&, const PageTemplateList&,
                    const PageTemplateList&, qint32) {}

private:
    QPointer<QWidget> m_view;
};
