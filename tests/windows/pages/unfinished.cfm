<cfif a>
<p class="open>unclosed
<!-- html comment
<cfset y = #z#
<div