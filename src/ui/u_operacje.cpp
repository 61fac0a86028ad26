#include "u_operacje.h"
namespace drobinek {
TFOperacje::TFOperacje(QWidget* parent) : QMainWindow(parent) { setWindowTitle("DrobinekPlus"); }
}
