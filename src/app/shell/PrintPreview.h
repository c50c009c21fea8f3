#pragma once
// File > Print on a system printer: the print preview of the pictures, one to a page, from
// which the user prints.
#include <QImage>

#include <string>
#include <vector>

class QWidget;

// The system's default printer; empty when there is none.
std::string CurrentPrinterName();
void RunPrintPreview(QWidget* parent, const std::string& printer, const std::vector<QImage>& pictures);
