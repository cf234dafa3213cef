#pragma once

#include <QListWidget>

// A list without scroll bars and outside the tab order: a column's preview
// values, which scroll with the columns, not on their own.
class TListBoxNoScroll : public QListWidget {
 public:
  explicit TListBoxNoScroll(QWidget* aParent) : QListWidget(aParent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
  }
};
