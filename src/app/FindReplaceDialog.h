#pragma once

#include "model/FindReplace.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// Edit > Find and replace: a dialog that stays open beside the grid. Its buttons ask the
// window to search or replace; the window answers with the note the dialog shows.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FindReplaceDialog(QWidget* parent);

    FindOptions Options() const;
    std::string ReplaceWith() const;
    // Shows the dialog with the focus in Find what (Ctrl+F) or Replace with (Ctrl+H).
    void Open(bool forReplace);
    void ShowNote(const QString& note);

  signals:
    void findRequested(bool forward);
    void replaceRequested();
    void replaceAllRequested();

  private:
    QLineEdit* what_;
    QLineEdit* with_;
    QCheckBox* matchCase_;
    QCheckBox* wholeCell_;
    QLabel* note_;
};
