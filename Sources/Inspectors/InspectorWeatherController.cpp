#include "Inspectors/InspectorWeatherController.h"

#include "App/OneModule.h"
#include "Canvas/PageAlertsKept.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleWeather.h"
#include "Platform/ColorPopover.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/View.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStringListModel>

namespace {

// The module's units, as the pop-up's tags.
constexpr qint64 kCelsius = 1;
constexpr qint64 kFahrenheit = 0;

}

InspectorWeatherController::InspectorWeatherController()
{
    // The layout "InspectorWeather": the city box with its spinner and the
    // note shown without a GeoNames account, then the unit and the colour.
    m_view = InspectorLayout::body(196);
    m_view->setObjectName(QStringLiteral("InspectorWeather"));
    InspectorLayout::label(Localized("INSPECTOR_WEATHER_CITY"), QRect(16, 10, 150, 20), m_view);
    m_oCityProgress = new QProgressBar(m_view);
    m_oCityProgress->setObjectName(QStringLiteral("CityProgress"));
    m_oCityProgress->setRange(0, 0); // turning, with no end known
    m_oCityProgress->setTextVisible(false);
    m_oCityProgress->setGeometry(184, 16, 60, 8);
    m_oCityProgress->hide();

    m_oCityName = InspectorLayout::popup(QRect(16, 34, 228, 26), m_view, QStringLiteral("CityName"));
    m_oCityName->setEditable(true);
    // The list holds places to choose, never the typed text.
    m_oCityName->setInsertPolicy(QComboBox::NoInsert);
    // Return is this inspector's alone (changeCity), not the box's own lookup.
    m_oCityName->setDuplicatesEnabled(true);
    m_places = new QStringListModel(this);
    m_oCityName->setModel(m_places);
    // The box lists the places found under its arrow; it never completes the
    // typed text by itself.
    m_oCityName->setCompleter(nullptr);
    m_oNoSearch = InspectorLayout::info(Localized("INSPECTOR_WEATHER_NO_GEONAMES"), QRect(16, 62, 228, 28), m_view);
    // The note is as tall as its wrapped text; what follows moves down with it.
    const int noteHeight = std::max(28, m_oNoSearch->heightForWidth(228));
    m_oNoSearch->setFixedHeight(noteHeight);
    const int below = noteHeight - 28;
    m_view->setFrameSize(QSizeF(m_view->width(), 196 + below));

    InspectorLayout::label(Localized("INSPECTOR_WEATHER_UNIT"), QRect(16, 98 + below, 228, 20), m_view);
    m_oDefaultUnit = InspectorLayout::popup(QRect(16, 122 + below, 228, 26), m_view, QStringLiteral("DefaultUnit"));
    m_oDefaultUnit->addItem(Localized("INSPECTOR_WEATHER_CELSIUS"), kCelsius);
    m_oDefaultUnit->addItem(Localized("INSPECTOR_WEATHER_FAHRENHEIT"), kFahrenheit);
    InspectorLayout::label(Localized("INSPECTOR_WEATHER_TEXT_COLOR"), QRect(16, 160 + below, 150, 20), m_view);
    m_oTextColorButton = new ColorButton(m_view);
    m_oTextColorButton->setObjectName(QStringLiteral("TextColorWell"));
    m_oTextColorButton->setGeometry(172, 156 + below, 52, 28);

    QLineEdit* field = m_oCityName->lineEdit();
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) { comboBoxCompletedString(text); });
    InspectorLayout::onTextAction(field, [this] { changeCity(); });
    // The field has handled Return when the box hears of it: the box would
    // hand it to the field a second time.
    m_oCityName->installEventFilter(this);
    connect(m_oCityName, &QComboBox::activated, this, [this](int index) { comboBoxSelectionDidChange(index); });
    connect(m_oDefaultUnit, &QComboBox::activated, this, [this] { changeUnit(); });
    connect(m_oTextColorButton, &QPushButton::clicked, this, [this] { changeTextColor(); });

    InspectorLayout::shared<InspectorWeatherController>() = this;
    m_geoNamesSearch.setDelegate(this);
    showSearchAvailability();
}

InspectorWeatherController::~InspectorWeatherController()
{
    m_geoNamesSearch.setDelegate(nullptr);
    delete m_view;
}

InspectorWeatherController* InspectorWeatherController::sharedController()
{
    return InspectorLayout::sharedController<InspectorWeatherController>();
}

QWidget* InspectorWeatherController::view() const
{
    return m_view;
}

bool InspectorWeatherController::isSearching() const
{
    return !m_oCityProgress->isHidden();
}

bool InspectorWeatherController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_oCityName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

ModuleWeather* InspectorWeatherController::module() const
{
    return m_module;
}

void InspectorWeatherController::setItem(OneModule* module)
{
    m_module = dynamic_cast<ModuleWeather*>(module);
    m_oCityName->lineEdit()->setText(m_module ? m_module->city() : QString());
    InspectorLayout::selectTag(m_oDefaultUnit, m_module ? m_module->defaultUnit() : kFahrenheit);
    m_oTextColorButton->setColor(m_module ? m_module->textColor() : QColor());
    showSearchAvailability();
}

void InspectorWeatherController::showSearchAvailability()
{
    // Read at each showing: the settings file may have been filled in meanwhile.
    const bool available = GeoNamesSearch::hasAccount();
    m_oNoSearch->setVisible(available == false);
    if (!available) {
        m_geoNamesSearch.cancel();
        m_oCityProgress->hide();
    }
}

void InspectorWeatherController::changeCity()
{
    if (!m_module)
        return;
    // A chosen place shows as "name - countryName"; Return on it keeps the
    // place rather than storing that text as the city's name.
    const QString text = InspectorLayout::typedText(m_oCityName->lineEdit());
    for (int i = 0; i < numberOfItemsInComboBox(); ++i)
        if (comboBoxObjectValueForItemAtIndex(i) == text) {
            comboBoxSelectionDidChange(i);
            return;
        }
    m_module->setCity(text);
    m_module->restartDataManager();
}

void InspectorWeatherController::changeUnit()
{
    if (!m_module)
        return;
    m_module->setDefaultUnit(qint32(m_oDefaultUnit->currentData().toLongLong()));
    m_module->restartDataManager();
}

void InspectorWeatherController::changeTextColor()
{
    const QColor current = m_module && m_module->textColor().isValid() ? m_module->textColor() : QColor(Qt::white);
    ColorPopover::shared()->showRelativeToWidget(m_oTextColorButton, current, this,
                                                 [this](const QColor& color) { textColorChanged(color); });
}

void InspectorWeatherController::textColorChanged(const QColor& color)
{
    m_oTextColorButton->setColor(color);
    if (!m_module)
        return;
    m_module->setTextColor(color);
    const PageAlertsKept kept(OneModule::openProject());
    m_module->refresh();
}

QString InspectorWeatherController::comboBoxCompletedString(const QString& text)
{
    if (GeoNamesSearch::hasAccount()) {
        QPointer<InspectorWeatherController> self(this);
        MainThread::after(0, [self, text] {
            if (self)
                self->delayedSearch(text);
        });
    }
    return text;
}

void InspectorWeatherController::delayedSearch(const QString& text)
{
    m_oCityProgress->show();
    m_geoNamesSearch.search(text, SearchRows, 0);
}

void InspectorWeatherController::geoNamesSearch(GeoNamesSearch*, const QVariantList& results, qint64)
{
    m_searchResults = results.isEmpty() ? std::nullopt : std::optional<QVariantList>(results);
    m_oCityProgress->hide();
    reloadData();
}

void InspectorWeatherController::geoNamesSearchFailed(GeoNamesSearch*, const Error& error)
{
    // The list keeps the places found before; the description holds no query
    // (the account is in it).
    logLine(QStringLiteral("GeoNames search failed: %1").arg(error.description));
    m_oCityProgress->hide();
}

int InspectorWeatherController::numberOfItemsInComboBox() const
{
    return m_searchResults ? int(m_searchResults->size()) : 0;
}

QString InspectorWeatherController::comboBoxObjectValueForItemAtIndex(int index) const
{
    if (!m_searchResults || index < 0 || index >= m_searchResults->size())
        return {};
    const QVariantMap place = m_searchResults->at(index).toMap();
    return QStringLiteral("%1 - %2").arg(place.value(QStringLiteral("name")).toString(),
                                         place.value(QStringLiteral("countryName")).toString());
}

void InspectorWeatherController::reloadData()
{
    QStringList rows;
    for (int i = 0; i < numberOfItemsInComboBox(); ++i)
        rows << comboBoxObjectValueForItemAtIndex(i);
    // A new list makes the box select its first row, which would replace
    // what the user is typing: the field is put back as it was.
    QLineEdit* field = m_oCityName->lineEdit();
    const QString typed = field->text();
    const int cursor = field->cursorPosition();
    const bool edited = field->isModified();
    {
        const QSignalBlocker quietBox(m_oCityName);
        const QSignalBlocker quietField(field);
        m_places->setStringList(rows);
        m_oCityName->setCurrentIndex(-1);
        field->setText(typed);
        field->setCursorPosition(cursor);
        field->setModified(edited);
    }
}

void InspectorWeatherController::comboBoxSelectionDidChange(int index)
{
    if (!m_module || !m_searchResults || index < 0 || index >= m_searchResults->size())
        return;
    const QVariantMap place = m_searchResults->at(index).toMap();
    m_module->setCity(place.value(QStringLiteral("name")).toString());
    m_module->setCountry(place.value(QStringLiteral("countryCode")).toString());
    m_module->restartDataManager();
    // The field shows the place as listed; leaving it is no edit of the city.
    m_oCityName->lineEdit()->setModified(false);
}
