#pragma once

#include <QObject>
#include <QPointer>

class ColorButton;
class ModuleTwitter;
class OneModule;
class QLineEdit;
class View;

// The Twitter account of a module and the two text colours of its profile
// header. The account is stored without the one leading "@" people type
// ("@@name" keeps the second) and fetched again; a colour redraws the
// module's screens.
class InspectorTwitterController : public QObject {
public:
    InspectorTwitterController();
    ~InspectorTwitterController() override;

    static InspectorTwitterController* sharedController();

    QWidget* view() const;
    QLineEdit* accountField() const { return m_oAccountName; }
    ColorButton* textColorButton() const { return m_oTextColorButton; }
    ColorButton* accountTextColorButton() const { return m_oAccountTextColorButton; }

    ModuleTwitter* module() const;
    // Keeps the module and shows its account and colours; no module changes nothing.
    void setItem(OneModule* module);

    void changeAccountName();
    // The wells open the shared colour popover for their own colour.
    void changeTextColor();
    void changeAccountTextColor();
    void textColorChanged(const QColor& color);
    void accountTextColorChanged(const QColor& color);

    // The account as stored for what was typed.
    static QString accountFromText(const QString& text);

private:
    QPointer<View> m_view;
    QLineEdit* m_oAccountName = nullptr;
    ColorButton* m_oTextColorButton = nullptr;
    ColorButton* m_oAccountTextColorButton = nullptr;
    QPointer<ModuleTwitter> m_module;
};
