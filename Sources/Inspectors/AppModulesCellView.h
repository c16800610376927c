#pragma once

#include "App/OneModule.h"
#include "Platform/Image.h"
#include "Platform/View.h"

#include <QString>

class AppModulesCellViewDelegate;
class QCheckBox;
class QPushButton;

// A row of the module list: the module's icon and title, with an on/off
// check box and a delete button for the content modules (the menu row has
// neither). Grey, or light grey with white text when selected. The delegate
// is not owned.
class AppModulesCellView : public View {
    Q_OBJECT
public:
    AppModulesCellView(const QRectF& frame, bool withCheckBox, bool withDelete, QWidget* parent = nullptr);

    // Puts the delete button in place and shows the module's active flag. The
    // setters below redraw the row themselves, and only when the look changed.
    void refresh();

    QCheckBox* checkBox() const { return m_checkBox; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    AppModulesCellViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(AppModulesCellViewDelegate* delegate) { m_delegate = delegate; }
    // The icon as given; it is drawn at 32 x 32, made once here.
    Image image() const { return m_image; }
    void setImage(const Image& image);
    // Gives the 32 x 32 icon as well, already made (from the list's cache).
    void setImage(const Image& image, const Image& icon32);
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    OneModulePtr module() const { return m_module; }
    void setModule(const OneModulePtr& module) { m_module = module; }

    static QFont titleFont();

    // The check box's and the delete button's actions.
    void click();
    void deleteRow();

    // The delete button stays at the right edge whatever the row's width.
    void setFrame(const QRectF& frame) override;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QCheckBox* m_checkBox = nullptr;
    QPushButton* m_deleteButton = nullptr;
    AppModulesCellViewDelegate* m_delegate = nullptr;
    Image m_image;
    Image m_icon;
    QString m_title;
    bool m_selected = false;
    OneModulePtr m_module;
};
