/*
 * Stores a page's id and moves its texts into the members.
 */
#include "platform/ui/dialog/PageDlg.h"

OUIPageDlg::OUIPageDlg(UINT id, std::string title, std::string description, QWidget* parent)
    : QWidget(parent), m_id(id), m_title(std::move(title)), m_description(std::move(description))
{
}
