#pragma once

#include "Design/CustomPageTemplateSelectorDelegate.h"
#include "Design/PageTemplateView.h"

#include <QObject>
#include <QPointer>
#include <optional>

class CustomPageTemplateSelector;
class OneModule;
class View;

// What the page-template picture sections share: a body holding one picker,
// whose delegate the section is, and the module shown last. The section keeps
// the thumbnails it gave the picker, and a reported index is only ever looked
// up in that same list, so nothing but an offered identifier reaches a module.
class PageTemplatePictureSection : public QObject, public CustomPageTemplateSelectorDelegate {
public:
    // The body is named after its layout.
    explicit PageTemplatePictureSection(const QString& layoutName);
    ~PageTemplatePictureSection() override;

    QWidget* view() const;
    CustomPageTemplateSelector* customView() const { return m_oCustomView; }
    // The module is not owned: a module removed from its project is simply no longer edited.
    OneModule* module() const;
    void setModule(OneModule* module);

protected:
    // The section of that class made last and still alive: each records itself when made.
    template <class Section>
    static QPointer<Section>& recorded()
    {
        static QPointer<Section> instance;
        return instance;
    }
    // The recorded one, made (and kept for the whole run) when there is none.
    template <class Section>
    static Section* sharedSection()
    {
        if (!recorded<Section>())
            recorded<Section>() = new Section;
        return recorded<Section>();
    }

    const PageTemplateList& offered() const { return m_offered; }
    // Keeps the module and the thumbnails and shows them with the index
    // highlighted (-1 highlights nothing).
    void show(OneModule* module, const PageTemplateList& templates, qint64 index);
    // Moves the highlight at once.
    void highlight(qint64 index);
    // The thumbnail's identifier for a click reported by this section's own
    // picker at an index of the list it was given; nothing otherwise.
    std::optional<QString> pickedIdentifier(CustomPageTemplateSelector* selector, qint64 index) const;
    bool isOwnPick(CustomPageTemplateSelector* selector, qint64 index) const;

private:
    QPointer<View> m_view;
    CustomPageTemplateSelector* m_oCustomView = nullptr;
    QPointer<OneModule> m_module;
    PageTemplateList m_offered;
};
