<cfset box = {name: "section", title: "Notes"}>
<cfoutput>
<#box.name# class="box">
<h2>#box.title#</h2>
</#box.name#>
<p>#dateFormat(now(), "yyyy-mm-dd")#</p>
</cfoutput>
<div>after</div>
