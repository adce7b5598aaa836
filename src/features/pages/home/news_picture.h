// A news picture: fetched from its address (http or https only: addresses come from the service),
// cover-fitted into rounded corners; the placeholder picture while it loads, an error icon when it
// cannot. Pictures come from the process's picture cache after their first load.
#pragma once

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class NewsPicture : public QWidget {
  Q_OBJECT

 public:
  enum class Status { loading, loaded, failed };

  explicit NewsPicture(const QString& url, QWidget* parent = nullptr);
  ~NewsPicture() override;

  Status status() const { return status_; }
  // Picture fetches under way in the whole process (the snapshot tool waits for them).
  static int loadsInFlight();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void loaded(const QImage& image);

  Status status_ = Status::loading;
  QImage image_;
  QPixmap scaled_;  // the picture at the view's size, made once per size
};
