/*
 * Passes messages from an object up its parent chain until one OnMessage returns true. Parent
 * changes use the same route: the child sends the message, does not match the first pointer
 * itself, and the parent does.
 */
#include "stagekit2/core/MessageHandler.h"

// Constant-initialised, so the two ids below see it at 0 whatever the order
// of the library's start-up.
std::atomic<unsigned int> MessageHandler::_nextMSGID{0};
const unsigned int MessageHandler::MSGID_AddChild = MessageHandler::GetNextMSGID();
const unsigned int MessageHandler::MSGID_RemoveChild = MessageHandler::GetNextMSGID();

MessageHandler::MessageHandler() : Debug(u"MessageHandler", 0) {}

MessageHandler::MessageHandler(MessageHandler* parent) : Debug(u"MessageHandler", 0) { SetParent(parent); }

// Virtual calls made from here reach this class's versions, and the parent gets a child whose
// derived parts are already destroyed.
MessageHandler::~MessageHandler() { SetParent(nullptr); }

unsigned int MessageHandler::GetNextMSGID() { return _nextMSGID++; }

void MessageHandler::SetParent(MessageHandler* parent) {
  // Sent before m_parent changes, since the message travels through that link.
  if (m_parent) SendMessage(MSGID_RemoveChild, m_parent, this, nullptr, nullptr);
  m_parent = parent;
  if (m_parent) SendMessage(MSGID_AddChild, m_parent, this, nullptr, nullptr);
}

MessageHandler* MessageHandler::GetParent() { return m_parent; }

bool MessageHandler::HasParent() { return GetParent() != nullptr; }

bool MessageHandler::SendMessage(unsigned int id, void* a, void* b, void* c, void* d) {
  if (OnMessage(id, a, b, c, d)) return true;
  return m_parent ? m_parent->SendMessage(id, a, b, c, d) : false;
}

bool MessageHandler::OnMessage(unsigned int id, void* a, void* b, void* c, void* d) {
  if (a != this) return false;
  if (id == MSGID_AddChild) {
    // The cast from void* is valid only if the sender passed the child as a MessageHandler*.
    OnAddChild(static_cast<MessageHandler*>(b));
    return true;
  }
  if (id == MSGID_RemoveChild) {
    OnRemoveChild(static_cast<MessageHandler*>(b));
    return true;
  }
  return false;
}

void MessageHandler::OnAddChild(MessageHandler*) {}
void MessageHandler::OnRemoveChild(MessageHandler*) {}
