/*
 * FileName.h
 *
 * What this header declares, and what it is for.
 *
 * Author:  %Name <%EMail>
 * Web:     %WebSite
 * Created: %Date %Time
 */

#pragma once

