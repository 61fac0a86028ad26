#pragma once
#include <QMainWindow>
namespace drobinek {
class TFOperacje : public QMainWindow {
public:
    explicit TFOperacje(QWidget* parent = nullptr);
};
}
