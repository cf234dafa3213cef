// A program for the screen-pop tests to find, focus and type into. It appends
// what it receives to the file named by RCT_TARGET_RECORD, one line each:
//   ready                      the window is shown
//   focus                      the input box has the keyboard focus
//   key <qt key> <modifiers> <keysym>
//   text <hex of the UTF-8 text of its input box>
// Arguments: [title] [--minimised]
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

void Write(const QByteArray& aLine) {
  QFile file(qEnvironmentVariable("RCT_TARGET_RECORD"));
  if (file.open(QIODevice::Append)) file.write(aLine + '\n');
}

class TKeyRecorder : public QObject {
 protected:
  bool eventFilter(QObject* aObject, QEvent* aEvent) override {
    // Once per key: a key the input box ignores goes on to its parent as well.
    if (aEvent->type() == QEvent::KeyPress && aObject == QApplication::focusWidget()) {
      const auto* key = static_cast<QKeyEvent*>(aEvent);
      Write("key " + QByteArray::number(key->key()) + ' ' + QByteArray::number(uint(key->modifiers())) + ' ' +
            QByteArray::number(key->nativeVirtualKey()));
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = application.arguments().mid(1);
  QWidget window;
  window.setObjectName(QStringLiteral("Form_Target"));
  window.setWindowTitle(arguments.value(0, QStringLiteral("Screenpop Test Target")));
  QPixmap icon(16, 16);
  icon.fill(Qt::red);
  window.setWindowIcon(icon);
  auto* input = new QLineEdit(&window);
  input->setObjectName(QStringLiteral("Edit_Input"));
  (new QVBoxLayout(&window))->addWidget(input);
  QObject::connect(input, &QLineEdit::textChanged, [](const QString& aText) { Write("text " + aText.toUtf8().toHex()); });
  QObject::connect(&application, &QApplication::focusChanged, [input](QWidget*, QWidget* aNow) {
    if (aNow == input) Write("focus");
  });
  TKeyRecorder recorder;
  application.installEventFilter(&recorder);
  window.resize(300, 80);
  if (arguments.contains(QStringLiteral("--minimised")))
    window.showMinimized();
  else
    window.show();
  QTimer::singleShot(0, [] { Write("ready"); });
  return application.exec();
}
