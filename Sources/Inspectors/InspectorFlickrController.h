#pragma once

#include <QObject>
#include <QPointer>

class ModuleFlickr;
class OneModule;
class QComboBox;
class QLineEdit;
class View;

// The Flickr account of a module and what its page shows: the account's
// photo sets or its photostream. A new account fetches again; a new kind
// redraws the module's screens and shows the module's first page, whose
// layout the kind decides.
class InspectorFlickrController : public QObject {
public:
    // The pop-up's tags, the module's kinds.
    static constexpr qint32 PhotoSets = 0;
    static constexpr qint32 PhotoStream = 1;

    InspectorFlickrController();
    ~InspectorFlickrController() override;

    static InspectorFlickrController* sharedController();

    QWidget* view() const;
    QLineEdit* accountField() const { return m_oFlickrAccountName; }
    QComboBox* typePopup() const { return m_oFlickrType; }

    ModuleFlickr* module() const;
    void setModule(ModuleFlickr* module);
    // Keeps the module (nothing when it is no Flickr module) and shows its account and kind.
    void setItem(OneModule* module);
    // The actions of the field and of the pop-up.
    void changeFlickrAccountName();
    void changeFlickrType();

private:
    QPointer<View> m_view;
    QLineEdit* m_oFlickrAccountName = nullptr;
    QComboBox* m_oFlickrType = nullptr;
    QPointer<ModuleFlickr> m_module;
};
