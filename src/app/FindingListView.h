#pragma once

#include <QTreeWidget>

#include <functional>

// A read-only list of findings, a row each, whose last column (the reason) wraps at the
// list's width instead of being cut. Ctrl+C copies the whole list as copyText gives it,
// not only the current row.
class FindingListView : public QTreeWidget {
    Q_OBJECT
  public:
    FindingListView(const QStringList& headers, std::function<QString()> copyText, QWidget* parent);

    // Replaces the rows; each holds a text per column.
    void SetRows(const QList<QStringList>& rows);
    // Keeps this many rows of one line in view, the header above them: the list's least
    // and preferred height.
    void KeepRowsInView(int rows);
    QSize sizeHint() const override;
    void CopyAll() const;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int HeightForRows(int rows) const;

    std::function<QString()> copyText_;
    int rowsInView_ = 0;
};
