#pragma once

#include <QMainWindow>

/// The main window: the entry area, the two QSO lists and the menus.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};
