#pragma once

#include "BackOffice/StoreListController.h"
#include "Platform/Error.h"
#include "Platform/ProjectGeneration.h"
#include "Store/CloudShopChanges.h"
#include "Store/CloudShopServices.h"

#include <functional>

// What the cloud shop's lists of categories and products share on top of
// every shop list: a changed record goes to the store service, and after each
// success the project's "Store.xml" takes the record as sent, while the tab
// still shows the lists it was sent from. The row follows
// the form as the user types; an edit is sent when a field is left (the form
// says when) and when the selection moves with an edit still unsent. A
// refused edit is told to the user once and stays in the form, to be sent
// again; the local shop is not told it was saved. After a refusal only a
// deliberate step sends the edit again (another row, a new edit, quit, close
// or another tab), never the end of editing that the alert's own focus
// change makes: that one sent it again at once, and each refusal opened the
// next alert. Every answer goes on only while the project that asked is the
// window's: another project's shop never takes a late cloud list.
template <class Record, class Form>
class StoreCloudListController : public StoreListController<Record, Form> {
    using Base = StoreListController<Record, Form>;

public:
    using RecordPtr = typename Base::RecordPtr;
    using Completion = std::function<void(const std::optional<Error>& error)>;

    // Sends the form's edits when it shows one of this list's records.
    void sendFormEdits()
    {
        m_refusedEditHeld = false;
        Form* form = Base::form();
        if (!form->modified() || !showsFormRecord())
            return;
        // Marked saved while on its way: the row change that follows the end of
        // editing does not send it twice; a refusal marks it unsaved again.
        const RecordPtr record = StoreListForm::shown(*form);
        form->setSaved();
        StoreEditorController::sharedController()->cloudEditSent();
        const LocalStoreSaving::CloudEditSent sent = LocalStoreSaving::cloudEditSent(QList<RecordPtr>{record});
        send(record, [this, record, sent, generation = ProjectGeneration::current()](const std::optional<Error>& error) {
            // The answer for a project that has left only ends the wait for it (a quit may wait).
            if (!ProjectGeneration::isCurrent(generation)) {
                StoreEditorController::sharedController()->cloudEditAnswered(true);
                return;
            }
            formEditAnswered(record, error, sent);
        });
    }

    void tableSelectionDidChange(int row) override
    {
        const int edited = this->m_selectedRow;
        this->setCellSelected(edited, false);
        Form* form = Base::form();
        if (form->modified() && StoreListForm::shown(*form)) {
            const RecordPtr record = StoreListForm::shown(*form);
            const LocalStoreSaving::CloudEditSent sent = LocalStoreSaving::cloudEditSent(QList<RecordPtr>{record});
            save(record, forThisProject([this, edited, record, sent](const std::optional<Error>& error) {
                     saveDidFinish(error, edited, record, sent);
                 }));
            return;
        }
        showRow(row);
    }

protected:
    // The cloud shop's service calls, which both lists send through.
    static CloudShopServices& services() { return CloudShopServices::shared(); }

    explicit StoreCloudListController(const QString& layoutName)
        : Base(layoutName)
    {
        this->m_selectedRow = 0;
        QObject::connect(Base::form(), &Form::edited, this, [this] {
            m_refusedEditHeld = false;
            if (showsFormRecord())
                this->refreshCell(StoreListForm::shown(*Base::form()));
        });
        QObject::connect(Base::form(), &Form::editingEnded, this, [this] {
            if (!m_refusedEditHeld)
                sendFormEdits();
        });
    }

    // Every record of the cloud list, the filter's hidden ones too.
    virtual const QList<RecordPtr>& cloudRecords() const = 0;
    // The record to the store service.
    virtual void send(const RecordPtr& record, Completion completion) = 0;
    // m_records from the cloud list (through the filter) and their rows anew.
    virtual void rebuildRows() = 0;

    Image cellImage(const Record& record, const QString&) const override
    {
        return StorePictures::cloudThumbnail(record.imageName());
    }

    bool showsFormRecord() const
    {
        const RecordPtr& shown = StoreListForm::shown(*Base::form());
        return shown && StoreEditorController::sharedController()->source() == 1 && cloudRecords().contains(shown);
    }

    // Saved under the list's "Updating" overlay.
    void save(const RecordPtr& record, Completion completion)
    {
        m_refusedEditHeld = false;
        StoreListLayout::showOverlay(this->m_parts);
        send(record, std::move(completion));
    }

    void showRow(int row)
    {
        const bool exists = row >= 0 && row < this->numberOfRows() && row < int(this->m_records.size());
        if (exists) {
            this->setCellSelected(row, true);
            this->m_record = this->m_records[row];
        } else {
            this->m_record.reset();
        }
        Base::display(this->m_record);
        this->m_selectedRow = exists ? row : -1;
    }

    // The answer to the save of the edit left on editedRow when the selection
    // moved, sent as sent says.
    void saveDidFinish(const std::optional<Error>& error, int editedRow, const RecordPtr& record,
                       const LocalStoreSaving::CloudEditSent& sent)
    {
        StoreListLayout::dismissOverlay(this->m_parts);
        if (error) {
            // The edit stays on screen, still modified: the next selection
            // change sends it again.
            this->m_parts.table->selectRowQuietly(editedRow);
            this->setCellSelected(editedRow, true);
            this->m_selectedRow = editedRow;
            m_refusedEditHeld = true;
            LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_SAVED");
            return;
        }
        LocalStoreSaving::cloudAnswered(std::nullopt, "");
        LocalStoreSaving::takeCloudEdits(sent, {record});
        const int row = this->m_parts.table->selectedRow();
        rebuildRows();
        this->m_record.reset();
        Base::display(nullptr);
        this->m_selectedRow = -1;
        this->m_parts.table->selectRowQuietly(row);
        showRow(row);
    }

    // Runs read once no change of the online store is on its way there (a list
    // read before its answer shows what the change replaced, and the form
    // would send that back), while the project and the tab's lists that asked
    // are still shown.
    void readAfterChanges(std::function<void()> read)
    {
        const quint64 shown = StoreEditorController::sharedController()->cloudListsShown();
        const quint64 generation = ProjectGeneration::current();
        CloudShopChanges::afterChanges([this, shown, generation, read = std::move(read)] {
            if (!ProjectGeneration::isCurrent(generation) || !StoreEditorController::sharedController()->stillShowsCloudLists(shown)) {
                StoreListLayout::dismissOverlay(this->m_parts);
                return;
            }
            read();
        });
    }

    // An edit the form still holds unsent (a refused one) is newer than any
    // list read since: the list shows the form's record in place of the read
    // one of its id, so that the next edit sends it and not the older values.
    static void keepWaitingEdit(QList<RecordPtr>& records)
    {
        Form* form = Base::form();
        const RecordPtr& shown = StoreListForm::shown(*form);
        if (!form->modified() || !shown || !shown->objectId())
            return;
        for (RecordPtr& record : records)
            if (record->objectId() == shown->objectId())
                record = shown;
    }

    // The completion, for as long as the window's project is the one that asks
    // now; a later answer only takes the list's overlay down.
    Completion forThisProject(Completion completion)
    {
        const quint64 generation = ProjectGeneration::current();
        return [this, generation, completion = std::move(completion)](const std::optional<Error>& error) {
            if (!ProjectGeneration::isCurrent(generation)) {
                StoreListLayout::dismissOverlay(this->m_parts);
                return;
            }
            completion(error);
        };
    }

    // One completion for total calls that go out together: the last answer
    // goes on, once, with the first error.
    static Completion gatherAnswers(int total, Completion done)
    {
        struct Count {
            int answers = 0;
            std::optional<Error> firstError;
        };
        auto count = std::make_shared<Count>();
        return [count, total, done = std::move(done)](const std::optional<Error>& error) {
            if (error && !count->firstError)
                count->firstError = error;
            if (++count->answers == total)
                done(count->firstError);
        };
    }

private:
    // A refused edit waits in the form for a deliberate step.
    bool m_refusedEditHeld = false;

    void formEditAnswered(const RecordPtr& record, const std::optional<Error>& error, const LocalStoreSaving::CloudEditSent& sent)
    {
        LocalStoreSaving::cloudAnswered(error, "STORE_CLOUD_NOT_SAVED");
        Form* form = Base::form();
        if (error) {
            // The refused edit goes back on screen, unless the form holds
            // another unsent one.
            const int row = int(this->m_records.indexOf(record));
            if (StoreListForm::shown(*form) != record && !form->modified() && row >= 0) {
                this->setCellSelected(this->m_selectedRow, false);
                this->m_parts.table->selectRowQuietly(row);
                showRow(row);
            }
            if (StoreListForm::shown(*form) == record) {
                form->setUnsaved();
                m_refusedEditHeld = true;
            }
        } else {
            LocalStoreSaving::takeCloudEdits(sent, {record});
            this->refreshCell(record);
        }
        StoreEditorController::sharedController()->cloudEditAnswered(!error);
    }
};
