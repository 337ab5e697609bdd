<cfcomponent>
<cfscript>
function total(list) {
  var sum = 0; // running
  for (var i = 1; i <= arrayLen(list); i++) {
    sum += list[i];
  }
  /* done
     here */
  return sum;
}
</cfscript>
<cffunction name="render" output="true">
<cfoutput>
<table><cfloop query="rows"><tr><td>#rows.name#</td></tr></cfloop></table>
#outer#
</cfoutput>
</cffunction>
</cfcomponent>
