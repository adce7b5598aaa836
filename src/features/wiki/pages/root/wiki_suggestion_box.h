// The suggestion box of the wiki's search field: a model/view list of (data entry, row) pairs,
// each row the entry's framed icon, its name in the contrast colour and its type name in the
// accent colour, or the no-match text when the list is empty. One letter can match thousands of
// rows, so names and icons are made only for the rows painted.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtWidgets/QFrame>

#include <memory>
#include <unordered_map>
#include <vector>

#include "domain/wiki/pages/wiki_search_index.h"

class DataEntry;
class QLabel;
class QListView;

class WikiSuggestionModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { typeNameRole = Qt::UserRole + 1, iconRole };

  explicit WikiSuggestionModel(QObject* parent = nullptr);

  // The hits to offer, in order; those whose table has no entry descriptor are left out.
  void setHits(const std::vector<WikiSearchHit>& hits);
  int rowCount(const QModelIndex& parent = {}) const override;
  // Display: the entry's name; typeNameRole: the entry's type name; iconRole: its icon (QImage).
  QVariant data(const QModelIndex& index, int role) const override;
  // The row's page address.
  QString url(int row) const;

 private:
  struct Suggestion {
    std::shared_ptr<DataEntry> entry;
    const DataTDRow* row;
  };
  std::vector<Suggestion> items_;
  mutable std::unordered_map<int, QString> names_;
};

class WikiSuggestionBox : public QFrame {
  Q_OBJECT

 public:
  explicit WikiSuggestionBox(QWidget* parent = nullptr);

  WikiSuggestionModel* model() const { return model_; }
  QListView* list() const { return list_; }
  int count() const;
  // The highlighted row (keyboard), −1 for none.
  int current() const;
  void setCurrent(int row);
  // The size the box wants for its rows at most `width` wide: up to 360 × 360.
  QSize measure(int width) const;
  bool showsNoMatch() const;

 Q_SIGNALS:
  void chosen(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WikiSuggestionModel* model_;
  QListView* list_;
  QLabel* noMatch_;
};
