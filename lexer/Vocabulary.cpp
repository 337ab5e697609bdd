/*
 * Holds the constant texts that names and markers are matched against; the tag names are spelled
 * in lower case because strcmp and strstr do not fold case.
 */
#include "lexer/Vocabulary.h"

const char CfCommentOpen[] = "<!---";
const char CfCommentClose[] = "--->";
// Text that starts with CfCommentOpen starts with this too, so matching this alone cannot tell the
// two comment kinds apart.
const char HtmlCommentOpen[] = "<!--";
const char HtmlCommentClose[] = "-->";
const char CdataOpen[] = "<![CDATA";

const char CfSetName[] = "cfset";
const char CfIfName[] = "cfif";
const char CfElseIfName[] = "cfelseif";
const char CfReturnName[] = "cfreturn";
const char CfQueryName[] = "cfquery";
const char CfOutputName[] = "cfoutput";
const char CfScriptName[] = "cfscript";
const char ScriptName[] = "script";
const char StyleName[] = "style";

// Each literal ends in a space because adjacent literals are joined: without it "cfargument" and
// "cfassociate" would fuse and cfargument would no longer be found. cfif still encloses although
// cfelseif is listed, as no word here ends in "cfif".
const char CfVoidTags[] =
    "meta link img area br hr input cfabort cfajaximport cfajaxproxy cfapplet cfapplication cfargument "
    "cfassociate cfbreak cfcache cfcalendar cfchartdata cfchartseries cfcol cfcollection cfcontent cfcontinue "
    "cfcookie cfdbinfo cfdirectory cfdiv cfdump cfelse cfelseif cferror cfexchangecalendar cfexchangeconnection "
    "cfexchangecontact cfexchangefilter cfexchangemail cfexchangetask cfexit cffeed cffile cfflush cfftp "
    "cfgridcolumn cfgridrow cfgridupdate cfheader cfhtmlhead cfhttp cfhttpparam cfimage cfimport cfinclude "
    "cfindex cfinput cfinsert cfinvoke cfinvokeargument cfldap cflocation cflog cfloginuser cflogout "
    "cfmailparam cfmodule cfntauthenticate cfobject cfobjectcache cfparam cfpdf cfpdfformparam cfpdfparam "
    "cfpop cfpresenter cfprint cfprocessingdirective cfprocparam cfprocresult cfproperty cfqueryparam "
    "cfregistry cfreport cfreportparam cfrethrow cfreturn cfschedule cfsearch cfset cfsetting cfsilent "
    "cfslider cfsprydataset cfstoredproc cftextinput cfthrow cftrace cftreeitem cfupdate cfwddx cfzip "
    "cfzipparam ";

const char HtmlVoidTags[] = "meta link img area br hr input ";
