#include "NotAView.h"

#import <Foundation/Foundation.h>

namespace tuner_host
{

NotAView::NotAView() : object_([[NSObject alloc] init]) {}

NotAView::~NotAView()
{
    [static_cast<NSObject*>(object_) release];
}

} // namespace tuner_host
