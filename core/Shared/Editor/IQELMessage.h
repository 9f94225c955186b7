// A message object the controller interface accepts besides plain text. No
// controller acts on one; the type only carries the interface's shape.
#pragma once

namespace Qelvaro
{

class IQELMessage
{
public:
    virtual ~IQELMessage() = default;
};

} // namespace Qelvaro
