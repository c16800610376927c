#pragma once

#include "Platform/GeoNamesSearch.h"

#include <QObject>
#include <QPointer>
#include <optional>

class ColorButton;
class ModuleWeather;
class OneModule;
class QComboBox;
class QLabel;
class QProgressBar;
class QStringListModel;
class View;

// The city, temperature unit and text colour of a weather module's page.
//
// The city box proposes places while the user types: each keystroke schedules
// one GeoNames search for the text on the next turn of the event loop, which
// drops the search still running, so only the answer for the latest text
// fills the list ("name - countryName"). Choosing a place stores its name as
// the city and its country code as the country; Return stores the typed text
// as the city and keeps the country. Each change fetches the weather again.
// The places found are listed under the box's arrow. Without a GeoNames
// account the box proposes nothing and says why.
class InspectorWeatherController : public QObject, public GeoNamesSearchDelegate {
public:
    static constexpr int SearchRows = 20;

    InspectorWeatherController();
    ~InspectorWeatherController() override;

    static InspectorWeatherController* sharedController();

    QWidget* view() const;
    QComboBox* cityComboBox() const { return m_oCityName; }
    QComboBox* unitPopup() const { return m_oDefaultUnit; }
    ColorButton* textColorButton() const { return m_oTextColorButton; }
    // The note shown instead of proposals when no GeoNames account is set.
    QLabel* noSearchNote() const { return m_oNoSearch; }
    // Whether the spinner turns (a search runs).
    bool isSearching() const;
    // The places of the last search that found some; none otherwise.
    std::optional<QVariantList> searchResults() const { return m_searchResults; }

    ModuleWeather* module() const;
    // Keeps the module (nothing when it is no weather module) and shows its values.
    void setItem(OneModule* module);

    // The actions of the city box (Return or an edit left), the unit pop-up
    // and the colour well.
    void changeCity();
    void changeUnit();
    void changeTextColor();
    void textColorChanged(const QColor& color);

    // The city box asks for a completion at each keystroke: a search is
    // scheduled and the text comes back as typed.
    QString comboBoxCompletedString(const QString& text);
    void delayedSearch(const QString& text);
    int numberOfItemsInComboBox() const;
    QString comboBoxObjectValueForItemAtIndex(int index) const;
    // A place of the list was chosen (-1: none, ignored).
    void comboBoxSelectionDidChange(int index);

    void geoNamesSearch(GeoNamesSearch* search, const QVariantList& results, qint64 total) override;
    void geoNamesSearchFailed(GeoNamesSearch* search, const Error& error) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadData();
    // The box proposes places only when there is an account to search under.
    void showSearchAvailability();

    QPointer<View> m_view;
    QComboBox* m_oCityName = nullptr;
    QProgressBar* m_oCityProgress = nullptr;
    QLabel* m_oNoSearch = nullptr;
    QComboBox* m_oDefaultUnit = nullptr;
    ColorButton* m_oTextColorButton = nullptr;
    QStringListModel* m_places = nullptr;
    QPointer<ModuleWeather> m_module;
    GeoNamesSearch m_geoNamesSearch;
    std::optional<QVariantList> m_searchResults;
};
