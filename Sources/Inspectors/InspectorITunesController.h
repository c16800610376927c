#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QVariantList>

class ModuleITunes;
class OneModule;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class View;

// The artist of an iTunes module: name and id typed by hand, or found in a
// search sheet that asks the iTunes store while the user types and lists one
// row per artist; OK takes the chosen artist into the module, which fetches
// the artist's albums.
//
// Each change of the term sends one search with the term as the query's
// "term" value, encoded on its own, so no character of it can add a
// parameter. A new search cancels the one still running, so the list always
// shows the artists of the term last typed. The term and the list stay
// across openings of the sheet. A failed search is said under the field
// until a search succeeds; the log keeps its detail, without the address's
// query.
class InspectorITunesController : public QObject {
public:
    InspectorITunesController();
    ~InspectorITunesController() override;

    static InspectorITunesController* sharedController();

    QWidget* view() const;
    QLineEdit* artistNameField() const { return m_oArtistName; }
    QLineEdit* iTunesIDField() const { return m_oiTunesID; }
    QPushButton* searchButtonView() const { return m_searchButton; }
    QDialog* searchWindow() const { return m_oSearchWindow; }
    QLineEdit* searchField() const { return m_oSearchField; }
    QTableWidget* searchTableView() const { return m_oSearchTableView; }
    QLabel* searchStatusLabel() const { return m_searchStatus; }
    QPushButton* okButton() const { return m_okButton; }

    // Keeps the module (none when it is no iTunes module) and shows its artist.
    void setModule(OneModule* module);
    ModuleITunes* currentModule() const;

    // The fields' actions: the name is only shown, a new id is fetched.
    void changeArtistName();
    void changeiTunesID();
    // Opens the sheet on the main window (alone without one).
    void searchButton();
    // Takes the selected artist; nothing happens without a selected row.
    void OKSearch();
    void cancelSearch();

    // The search field's text changed: one search for the new text.
    void controlTextDidChange();
    // The answer's entries, one per "artistId" (the first of each, in the
    // answer's order); entries without an id are all kept, entries that are
    // no dictionary or whose id is no number or name no text are dropped.
    static QVariantList sortAndClean(const QVariantList& results);
    static bool arrayContainsEntriesWithID(const QVariantList& list, const QVariant& artistID);
    // The id as the module keeps it: a whole number without decimals.
    static QString idText(const QVariant& artistID);

    const QVariantList& searchResults() const { return m_searchResults; }
    void setSearchResults(const QVariantList& results) { m_searchResults = results; }
    void refreshTableView();
    // The text of a result cell: "ArtistName", "iTunesID", else "Unknown".
    QString objectValue(const QString& columnIdentifier, int row) const;

private:
    void buildSheet();
    void showModule();
    void search(const QString& term);
    void showSearchFailure(const QString& why);

    QPointer<View> m_view;
    QLineEdit* m_oArtistName = nullptr;
    QLineEdit* m_oiTunesID = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPointer<QDialog> m_oSearchWindow;
    QLineEdit* m_oSearchField = nullptr;
    QTableWidget* m_oSearchTableView = nullptr;
    QLabel* m_searchStatus = nullptr;
    QPushButton* m_okButton = nullptr;
    QPointer<ModuleITunes> m_currentModule;
    QVariantList m_searchResults;
    quint64 m_searchHandle = 0;
};
