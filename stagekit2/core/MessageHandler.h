#pragma once
// A message target with a parent link: a message an object does not handle
// travels up the chain of parents. A message is a run-time id and four
// untyped pointers.
#include <atomic>

#include "stagekit2/core/Debug.h"

class MessageHandler : public Debug {
 public:
  MessageHandler();
  explicit MessageHandler(MessageHandler* parent);
  // Leaves the parent, which is told through its OnRemoveChild.
  ~MessageHandler() override;

  // Tells the old parent (OnRemoveChild) and then the new one (OnAddChild).
  virtual void SetParent(MessageHandler* parent);
  virtual MessageHandler* GetParent();
  virtual bool HasParent();
  // True when this object or one of its parents handled the message.
  virtual bool SendMessage(unsigned int id, void* a, void* b, void* c, void* d);
  // Handles only the two child messages addressed to this object.
  virtual bool OnMessage(unsigned int id, void* a, void* b, void* c, void* d);
  virtual void OnAddChild(MessageHandler* child);
  virtual void OnRemoveChild(MessageHandler* child);

  // Hands out the next free message id.
  static unsigned int GetNextMSGID();

  // Taken from the counter first, so they are 0 and 1. For both, the first
  // pointer is the parent and the second the child.
  static const unsigned int MSGID_AddChild;
  static const unsigned int MSGID_RemoveChild;

 private:
  MessageHandler* m_parent = nullptr;
  static std::atomic<unsigned int> _nextMSGID;
};
