// datagen_render: turns the picture sources the data-set generator writes into the PNG files of the
// data set. An SVG document (`name.svg`) is drawn with Qt Svg at the size its root element states;
// a raster (`name.pam`, netpbm's PAM with RGB_ALPHA tuples) is only encoded. Each output lands at
// the source's path below --out with ".png" for its ending.
//
// The generator stays plain C++ and decides everything a picture shows; this tool only draws, so
// the same sources give the same bytes for a given Qt. Any warning Qt Svg gives while reading a
// document (an unknown element, a broken reference) fails the run: a picture that silently lost a
// part would otherwise pass unseen.
//   datagen_render --sources <dir> --out <dir>
#include <QtConcurrent/QtConcurrentMap>
#include <QtCore/QCoreApplication>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cstdio>
#include <optional>

namespace {

QMutex problemsLock;
QStringList problems;

void problem(const QString& text) {
  const QMutexLocker lock(&problemsLock);
  problems.append(text);
}

void onMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) problem(text);
}

QImage drawSvg(const QString& path) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// A PAM file: "P7" and WIDTH, HEIGHT, DEPTH 4, MAXVAL 255, TUPLTYPE RGB_ALPHA lines up to ENDHDR.
QImage readPam(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.readLine().trimmed() != "P7") return {};
  int width = 0, height = 0, depth = 0, maxval = 0;
  for (QByteArray line = file.readLine().trimmed(); line != "ENDHDR"; line = file.readLine().trimmed()) {
    if (file.atEnd()) return {};
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 2) continue;
    const int value = words[1].toInt();
    if (words[0] == "WIDTH") width = value;
    if (words[0] == "HEIGHT") height = value;
    if (words[0] == "DEPTH") depth = value;
    if (words[0] == "MAXVAL") maxval = value;
  }
  if (width <= 0 || height <= 0 || depth != 4 || maxval != 255) return {};
  const QByteArray bytes = file.readAll();
  if (bytes.size() != qsizetype(width) * height * 4) return {};
  QImage image(width, height, QImage::Format_RGBA8888);
  for (int y = 0; y < height; ++y)
    memcpy(image.scanLine(y), bytes.constData() + qsizetype(y) * width * 4, size_t(width) * 4);
  return image;
}

struct Job {
  QString source, target;
};

void run(const Job& job) {
  const QImage image = job.source.endsWith(".svg") ? drawSvg(job.source) : readPam(job.source);
  if (image.isNull()) {
    problem(job.source + ": not a picture this tool reads");
    return;
  }
  QImageWriter writer(job.target, "png");
  if (!writer.write(image)) problem(job.target + ": " + writer.errorString());
}

std::optional<QString> option(const QStringList& args, const QString& name) {
  const auto at = args.indexOf(name);
  if (at < 0 || at + 1 >= args.size()) return std::nullopt;
  return args[at + 1];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const auto sources = option(args, "--sources"), out = option(args, "--out");
  if (!sources || !out) {
    std::fputs("usage: datagen_render --sources <dir> --out <dir>\n", stderr);
    return 2;
  }
  qInstallMessageHandler(onMessage);
  QList<Job> jobs;
  const QDir root(QFileInfo(*sources).absoluteFilePath());
  QDirIterator it(root.path(), {"*.svg", "*.pam"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    QString relative = root.relativeFilePath(source);
    relative.replace(relative.lastIndexOf('.'), 4, ".png");
    const QString target = *out + "/" + relative;
    if (!QDir().mkpath(QFileInfo(target).path())) problem(target + ": cannot make its folder");
    jobs.append({source, target});
  }
  QtConcurrent::blockingMap(jobs, run);
  qInstallMessageHandler(nullptr);
  problems.sort();
  for (const QString& p : problems) std::fprintf(stderr, "datagen_render: %s\n", qPrintable(p));
  return problems.isEmpty() ? 0 : 1;
}
