#pragma once

#include "Menus/DrawerMenu.h"
#include "Platform/BlurredBackgroundView.h"

#include <QPointer>

class iOSMenuFrostedContentView;

// The frosted menu, the root of its page ("MenuFrostedView"): behind
// everything the first content module's page at its natural size; over its
// left part the drawer (the page's width less 100 points), a blurred copy of
// the page holding a see-through list: a white header band and one
// iOSMenuFrostedCell per active content module, titles and icons in the text
// colour. The navigation module keeps its settings under "MenuFrostedSettings".
//
// Its settings: "HeaderTitle", "HeaderTextColor", "HeaderImageName",
// "FooterImageName", "TextColor", "SelectedTintColor", "SelectedTextColor".
//
// The canvas also builds the page's generated "MenuFrosted" item as a second
// one of these, inside the first; nothing gives it modules or settings.
class iOSMenuFrosted : public DrawerMenu {
public:
    static constexpr float blurRadius = 5.0f;
    static constexpr float saturationFactor = 1.0f;

    // The base's keys, the frame and "UUID", the page, the blurred drawer
    // and the list inside it, the settings, then a refresh.
    void initWithDictionary(const QVariantMap& dictionary) override;

    QColor defaultSelectedColor() const;
    QColor defaultTextColor() const;
    QColor defaultSelectedTextColor() const;
    QColor defaultHeaderTextColor() const;

    BlurredBackgroundView* blurredView() const { return m_blurredView; }

protected:
    Settings writtenSettings() const override;
    Settings settingsOrder() const override;
    QColor defaultFor(Setting setting) const override;
    std::unique_ptr<iOSTableCell> makeRow(const QVariantMap& item, qint32 width) const override;
    void didRefresh() override;
    void didShowPage() override;

private:
    QPointer<BlurredBackgroundView> m_blurredView;
};
