/*
 * Edits an iTunes module's artist name and iTunes ID and offers a search sheet to fill both. Each
 * change to the sheet's search text cancels the request in flight and sends a new one with the
 * text as its term; the JSON answer is filtered by sortAndClean into m_searchResults and shown by
 * refreshTableView, one table row per result in the same order. OK copies the selected result's
 * name and ID into the module, closes the sheet and starts the module's data manager. Only the ID
 * field starts a fetch on its own; the name field only stores.
 */
#include "Inspectors/InspectorITunesController.h"

#include "Design/WorkspaceLink.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleITunes.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/OutsideServices.h"
#include "Platform/View.h"
#include "Platform/WindowSheet.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
namespace inspectoritunes {

// Keys of the search answer, distinct from the column identifiers below, which are kept on the
// header items.
const QString kArtistID = QStringLiteral("artistId");
const QString kArtistName = QStringLiteral("artistName");
const QString kResults = QStringLiteral("results");
const QString kArtistNameColumn = QStringLiteral("ArtistName");
const QString kITunesIDColumn = QStringLiteral("iTunesID");

// JSON numbers may decode as an integer or a double type; strings, booleans and invalid values
// give false, so "123" as text is not a number.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// A failure's description without any address query, which holds the term.
QString withoutQuery(const QString& description)
{
    static const QRegularExpression query(QStringLiteral("\\?\\S*"));
    return QString(description).replace(query, QString());
}

} // namespace inspectoritunes
}

InspectorITunesController::InspectorITunesController()
{
    m_view = InspectorLayout::body(160);
    m_view->setObjectName(QStringLiteral("InspectorITunes"));
    // Artist field at y 10, ID field at 64 and the search button at 122, inside the 160 high body.
    m_oArtistName = InspectorLayout::field(Localized("INSPECTOR_ITUNES_ARTIST_NAME"), 10, m_view);
    m_oArtistName->setObjectName(QStringLiteral("ArtistName"));
    InspectorLayout::onTextAction(m_oArtistName, [this] { changeArtistName(); });
    m_oiTunesID = InspectorLayout::field(Localized("INSPECTOR_ITUNES_ID"), 64, m_view);
    m_oiTunesID->setObjectName(QStringLiteral("iTunesID"));
    InspectorLayout::onTextAction(m_oiTunesID, [this] { changeiTunesID(); });
    m_searchButton = new QPushButton(Localized("INSPECTOR_ITUNES_FIND"), m_view);
    m_searchButton->setObjectName(QStringLiteral("SearchButton"));
    m_searchButton->setGeometry(16, 122, 228, 28);
    connect(m_searchButton, &QPushButton::clicked, this, [this] { searchButton(); });
    // Built once, hidden, and reused at every search button press.
    buildSheet();
    InspectorLayout::shared<InspectorITunesController>() = this;
}

InspectorITunesController::~InspectorITunesController()
{
    // Cancelled first so no answer arrives during teardown; the sheet has no parent and is deleted
    // by hand.
    HTTPClient::shared().cancel(m_searchHandle);
    delete m_oSearchWindow;
    delete m_view;
}

InspectorITunesController* InspectorITunesController::sharedController()
{
    return InspectorLayout::sharedController<InspectorITunesController>();
}

QWidget* InspectorITunesController::view() const
{
    return m_view;
}

void InspectorITunesController::buildSheet()
{
    // No parent: the destructor owns and deletes it.
    m_oSearchWindow = new QDialog;
    m_oSearchWindow->setObjectName(QStringLiteral("ITunesSearch"));
    m_oSearchWindow->setWindowTitle(Localized("INSPECTOR_ITUNES_SEARCH_TITLE"));
    m_oSearchWindow->resize(480, 380);
    auto* layout = new QVBoxLayout(m_oSearchWindow);
    layout->addWidget(new QLabel(Localized("INSPECTOR_ITUNES_SEARCH_CAPTION"), m_oSearchWindow));

    m_oSearchField = new QLineEdit(m_oSearchWindow);
    m_oSearchField->setObjectName(QStringLiteral("SearchField"));
    m_oSearchField->setPlaceholderText(Localized("INSPECTOR_ITUNES_SEARCH_PLACEHOLDER"));
    m_oSearchField->setClearButtonEnabled(true);
    // textChanged also fires on clearing, so an empty term is sent as a search too.
    connect(m_oSearchField, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    layout->addWidget(m_oSearchField);

    m_searchStatus = new QLabel(m_oSearchWindow);
    m_searchStatus->setObjectName(QStringLiteral("SearchStatus"));
    m_searchStatus->setWordWrap(true);
    m_searchStatus->hide();
    layout->addWidget(m_searchStatus);

    // Starts with no rows; refreshTableView sets the count from each answer.
    m_oSearchTableView = new QTableWidget(0, 2, m_oSearchWindow);
    m_oSearchTableView->setObjectName(QStringLiteral("SearchTable"));
    const QString titles[] = {Localized("INSPECTOR_ITUNES_COLUMN_ARTIST"), Localized("INSPECTOR_ITUNES_COLUMN_ID")};
    const QString identifiers[] = {inspectoritunes::kArtistNameColumn, inspectoritunes::kITunesIDColumn};
    for (int column = 0; column < 2; ++column) {
        auto* header = new QTableWidgetItem(titles[column]);
        // The identifier is kept on the header item, and refreshTableView reads it to choose each
        // cell's value.
        header->setData(Qt::UserRole, identifiers[column]);
        m_oSearchTableView->setHorizontalHeaderItem(column, header);
    }
    m_oSearchTableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_oSearchTableView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_oSearchTableView->verticalHeader()->hide();
    m_oSearchTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_oSearchTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_oSearchTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_oSearchTableView, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(Localized("Cancel"), m_oSearchWindow);
    cancel->setObjectName(QStringLiteral("Cancel"));
    m_okButton = new QPushButton(Localized("OK"), m_oSearchWindow);
    m_okButton->setObjectName(QStringLiteral("OK"));
    m_okButton->setDefault(true);
    // Disabled until the selection handler below sees a selected row.
    m_okButton->setEnabled(false);
    buttons->addWidget(cancel);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { cancelSearch(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { OKSearch(); });
    // OK takes a chosen artist only: without a selected row there is none.
    connect(m_oSearchTableView, &QTableWidget::itemSelectionChanged, this,
            [this] { m_okButton->setEnabled(!m_oSearchTableView->selectionModel()->selectedRows().isEmpty()); });
}

// --- The module

ModuleITunes* InspectorITunesController::currentModule() const
{
    return m_currentModule;
}

void InspectorITunesController::setModule(OneModule* module)
{
    // A module that is not iTunes leaves this null, and the fields are emptied.
    m_currentModule = dynamic_cast<ModuleITunes*>(module);
    showModule();
}

void InspectorITunesController::showModule()
{
    m_oArtistName->setText(m_currentModule ? m_currentModule->artistName() : QString());
    m_oiTunesID->setText(m_currentModule ? m_currentModule->iTunesID() : QString());
}

void InspectorITunesController::changeArtistName()
{
    // Stores the name only; no fetch starts.
    if (m_currentModule)
        m_currentModule->setArtistName(InspectorLayout::typedText(m_oArtistName));
}

void InspectorITunesController::changeiTunesID()
{
    if (!m_currentModule)
        return;
    m_currentModule->setITunesID(InspectorLayout::typedText(m_oiTunesID));
    // A new ID starts the module's data manager.
    m_currentModule->startDataManager();
}

// --- The sheet

void InspectorITunesController::searchButton()
{
    // A second press while the sheet is open does nothing.
    if (m_oSearchWindow->isVisible())
        return;
    WorkspaceLink* main = WorkspaceLink::shared();
    // With a main window the search opens as its window modal sheet; without one it opens as a
    // free dialog.
    if (QWidget* window = main ? main->window() : nullptr) {
        WindowSheet::attach(m_oSearchWindow, window, Qt::Sheet | Qt::Dialog);
        m_oSearchWindow->setWindowModality(Qt::WindowModal);
    }
    // open returns at once, so results arrive while the sheet is up.
    m_oSearchWindow->open();
    m_oSearchField->setFocus();
}

void InspectorITunesController::OKSearch()
{
    const QModelIndexList rows = m_oSearchTableView->selectionModel()->selectedRows();
    // Table row i shows result i, since refreshTableView fills rows in list order.
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    if (row < 0 || row >= m_searchResults.size() || !m_currentModule)
        return;
    const QVariantMap artist = m_searchResults.at(row).toMap();
    m_currentModule->setArtistName(artist.value(inspectoritunes::kArtistName).toString());
    // idText turns a numeric ID into digits, so 909253.0 is stored as 909253.
    m_currentModule->setITunesID(idText(artist.value(inspectoritunes::kArtistID)));
    showModule();
    // Closed before the fetch starts; the rows stay for the next time the sheet opens.
    m_oSearchWindow->done(0);
    m_currentModule->startDataManager();
}

void InspectorITunesController::cancelSearch()
{
    // Leaves the module, the fields and the rows as they were.
    m_oSearchWindow->done(0);
}

// --- Searching

void InspectorITunesController::controlTextDidChange()
{
    search(m_oSearchField->text());
}

void InspectorITunesController::search(const QString& term)
{
    // An older term's answer arriving late must not replace the newer one's.
    HTTPClient::shared().cancel(m_searchHandle);
    // Zero stands for no request in flight, here and once an answer arrives.
    m_searchHandle = 0;
    Error error;
    const std::optional<QUrl> url = OutsideServices::url(OutsideServices::Setting::iTunesSearchEndpoint,
                                                         QStringLiteral("/search"), &error);
    // No endpoint URL: the reason is logged and shown, and no request goes out.
    if (!url) {
        logLine(QStringLiteral("iTunes search not sent: %1").arg(error.description));
        showSearchFailure(error.description);
        return;
    }
    HTTPRequest request;
    request.url = *url;
    request.query = {{QStringLiteral("term"), term}};
    request.decodeJson = true;
    request.stayOnHost = true;
    // The answer may come after this controller is gone; the guarded pointer then turns null and
    // the callback returns.
    QPointer<InspectorITunesController> self(this);
    m_searchHandle = HTTPClient::shared().send(request, [self](const HTTPResponse& response,
                                                                const std::optional<Error>& failure) {
        if (!self)
            return;
        // The request has finished, so the destructor or the next search has nothing to cancel.
        self->m_searchHandle = 0;
        QString jsonError;
        // A transport failure or an answer that is not valid JSON both leave no answer.
        const std::optional<QVariant> answer = failure ? std::nullopt : response.json(&jsonError);
        if (!answer) {
            // Logs domain, code and description for a transport failure, or the JSON error
            // otherwise, with the query stripped.
            logLine(QStringLiteral("iTunes search failed: %1")
                        .arg(failure ? QStringLiteral("%1 %2 %3").arg(failure->domain).arg(failure->code)
                                           .arg(inspectoritunes::withoutQuery(failure->description))
                                     : jsonError));
            self->showSearchFailure(failure ? inspectoritunes::withoutQuery(failure->description)
                                            : Localized("FeedErrorUnreadableAnswer"));
            return;
        }
        // A good answer hides an earlier failure message.
        self->m_searchStatus->hide();
        // A missing or non-list results value gives an empty list and an empty table.
        self->m_searchResults = sortAndClean(answer->toMap().value(inspectoritunes::kResults).toList());
        self->refreshTableView();
    });
}

// Said under the field; the rows of the last answered term stay to choose from.
void InspectorITunesController::showSearchFailure(const QString& why)
{
    m_searchStatus->setText(Localized("INSPECTOR_ITUNES_SEARCH_FAILED").arg(why));
    m_searchStatus->show();
}

QVariantList InspectorITunesController::sortAndClean(const QVariantList& results)
{
    // Keeps, in answer order, object entries whose artistId, if present, is a number and whose
    // artistName, if present, is a string.
    QVariantList kept;
    for (const QVariant& result : results) {
        if (result.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = result.toMap();
        const QVariant artistID = entry.value(inspectoritunes::kArtistID);
        const QVariant name = entry.value(inspectoritunes::kArtistName);
        if ((artistID.isValid() && !inspectoritunes::isNumber(artistID)) || (name.isValid() && name.typeId() != QMetaType::QString))
            continue;
        // Only the first entry per numeric ID is kept; entries without a numeric ID are never
        // counted as duplicates, so all of them stay.
        if (!arrayContainsEntriesWithID(kept, artistID))
            kept.append(entry);
    }
    return kept;
}

bool InspectorITunesController::arrayContainsEntriesWithID(const QVariantList& list, const QVariant& artistID)
{
    // An absent ID matches nothing, so such entries are always appended.
    if (!inspectoritunes::isNumber(artistID))
        return false;
    return std::any_of(list.cbegin(), list.cend(), [&](const QVariant& entry) {
        const QVariant other = entry.toMap().value(inspectoritunes::kArtistID);
        // Compared as doubles, so an integer 5 and a double 5.0 count as the same ID.
        return inspectoritunes::isNumber(other) && other.toDouble() == artistID.toDouble();
    });
}

QString InspectorITunesController::idText(const QVariant& artistID)
{
    // Not a number, so plain text conversion is used: an absent ID gives empty text.
    if (!inspectoritunes::isNumber(artistID))
        return artistID.toString();
    const double value = artistID.toDouble();
    // Integer types and whole doubles below 9e15 print as digits: 12.0 gives "12".
    if (artistID.typeId() != QMetaType::Double || (std::floor(value) == value && std::abs(value) < 9.0e15))
        return QString::number(artistID.toLongLong());
    // Other doubles print with 17 significant digits, so 1.5 gives "1.5".
    return QString::number(value, 'g', 17);
}

QString InspectorITunesController::objectValue(const QString& columnIdentifier, int row) const
{
    if (row < 0 || row >= m_searchResults.size())
        return {};
    const QVariantMap entry = m_searchResults.at(row).toMap();
    if (columnIdentifier == inspectoritunes::kArtistNameColumn)
        return entry.value(inspectoritunes::kArtistName).toString();
    if (columnIdentifier == inspectoritunes::kITunesIDColumn)
        return idText(entry.value(inspectoritunes::kArtistID));
    // Only for an identifier neither column carries.
    return QStringLiteral("Unknown");
}

void InspectorITunesController::refreshTableView()
{
    // Clearing the selection disables OK until a new row is chosen.
    m_oSearchTableView->clearSelection();
    // Shrinking drops the extra rows; growing adds empty ones that the loop fills.
    m_oSearchTableView->setRowCount(int(m_searchResults.size()));
    for (int row = 0; row < m_searchResults.size(); ++row)
        for (int column = 0; column < 2; ++column) {
            const QString identifier = m_oSearchTableView->horizontalHeaderItem(column)->data(Qt::UserRole).toString();
            // Each cell gets a new item, which replaces any item already there.
            m_oSearchTableView->setItem(row, column, new QTableWidgetItem(objectValue(identifier, row)));
        }
}
