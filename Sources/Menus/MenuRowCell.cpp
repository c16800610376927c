#include "Menus/MenuRowCell.h"

#include "Canvas/WidgetKeys.h"
#include "Menus/MenuIcons.h"

void MenuRowCell::refresh()
{
    MenuRowView* row = rowView();
    if (!row)
        return;
    const QVariantMap& item = contentItem();
    const QString title = WidgetKeys::stringValue(item, QStringLiteral("Title"));
    const Image icon = MenuIcons::largeIcon(WidgetKeys::stringValue(item, QStringLiteral("UUID")),
                                            WidgetKeys::stringValue(item, QStringLiteral("identifier")));
    row->setColor(m_color);
    row->setTextColor(textColor());
    if (NSLabel* label = row->titleLabel())
        label->setText(title.isNull() ? QStringLiteral("Title") : title);
    if (OVImageView* iconView = row->iconeView()) {
        // The icon view shows a large picture scaled down into its square: the
        // tinted picture is made at that size once and kept by MenuIcons.
        const QSizeF shown = icon.isNull() ? QSizeF() : (icon.size().width() > 32 || icon.size().height() > 32
                                                              ? icon.size().scaled(32, 32, Qt::KeepAspectRatio)
                                                              : icon.size());
        iconView->setNewImage(MenuIcons::tintedIcon(icon, iconTint(), shown));
    }
    iOSTableCell::refresh();
}
