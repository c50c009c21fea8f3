/*
 * Grows a tree of style nodes from one shared root as names are looked up.
 */
#include "platform/common/OCStyleClass.h"

OCStyleClass& OCStyleClass::GetInstance()
{
    static OCStyleClass root;
    return root;
}

OCStyleClass& OCStyleClass::operator[](const std::string& name)
{
    std::unique_ptr<OCStyleClass>& child = m_children[name];
    if (!child) child = std::make_unique<OCStyleClass>();
    return *child;
}

void OCStyleClass::Clear()
{
    // References to children obtained from operator[] dangle after this.
    m_children.clear();
    m_background.reset();
    m_border.reset();
    m_foreground.reset();
}
